#include "toolkit/save_file_dialog.h"

#include "toolkit/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <memory>

namespace {

SaveFileDialog::TestDialog::Answer &testAnswer()
{
    static SaveFileDialog::TestDialog::Answer answer;
    return answer;
}

QString &lastFolder()
{
    static QString folder;
    return folder;
}

// The folder saved to last in this run, else Documents, else home. The dialog opens a folder that
// is not there in the program's working folder instead.
QString startFolder()
{
    if (QFileInfo(lastFolder()).isDir())
        return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

// The path with the suffix of `fileName` when the name has none: neither the portal nor every
// dialog adds the suffix the filter names.
QString withSuffix(const QString &path, const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

// A file (or a link) that saving to `path` would replace; a folder is not replaced, the save fails.
bool wouldReplace(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() || (info.exists() && !info.isDir());
}

} // namespace

void SaveFileDialog::ask(QWidget *from, const QString &caption, const QString &fileName, const QString &filter,
                         std::function<void(const QString &path)> chosen)
{
    QPointer<QWidget> asker(from);
    const QString suggested = QDir(startFolder()).filePath(fileName);
    QWidget *window = from->window();
    const QString answered = testAnswer() ? testAnswer()(window, caption, suggested, filter)
                                          : QFileDialog::getSaveFileName(window, caption, suggested, filter);
    if (!asker)
        return;
    const QString path = withSuffix(answered, fileName);
    // The dialog asked about the name it gave; a name it never saw is asked about here.
    if (path == answered || !wouldReplace(path)) {
        chosen(path);
        return;
    }
    // The answer is acted on once the question has gone, with the keyboard back where it was (on
    // the export's button) rather than on the first control of the page.
    QPointer<QWidget> focused(QApplication::focusWidget());
    auto replace = std::make_shared<bool>(false);
    ModalLayer *question = Dialogs::showChoice(
        from, QObject::tr("%1 already exists. Replace it?").arg(QFileInfo(path).fileName()),
        {QObject::tr("Cancel"), QObject::tr("Replace")}, [replace](int answer) { *replace = answer == 1; }, 0);
    QObject::connect(question, &QObject::destroyed, from, [focused, replace, path, chosen] {
        if (focused)
            focused->setFocus(Qt::OtherFocusReason);
        chosen(*replace ? path : QString());
    });
}

void SaveFileDialog::remember(const QString &savedPath)
{
    lastFolder() = QFileInfo(savedPath).absolutePath();
}

SaveFileDialog::TestDialog::TestDialog(Answer answer)
{
    testAnswer() = std::move(answer);
    lastFolder().clear();
}

SaveFileDialog::TestDialog::~TestDialog()
{
    testAnswer() = {};
    lastFolder().clear();
}
