/*
 * Asks for a save path, starting in a folder that is kept for the run of the program. ask() only
 * reads that folder; it changes when a caller hands a path to remember(). An answer function,
 * while one is set, takes the place of the real dialog.
 */
#include "toolkit/save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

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

} // namespace

QString SaveFileDialog::ask(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter)
{
    QString folder = lastFolder();
    // The remembered folder may have been removed since, so it is checked each time.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(fileName);
    QString path = testAnswer() ? testAnswer()(parent, caption, suggested, filter)
                                : QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    // Neither the portal nor every dialog adds the suffix the filter names.
    const QString suffix = QFileInfo(fileName).suffix();
    // With "report.pdf" suggested, "march" becomes "march.pdf", while "march.txt" and the empty
    // path of a cancelled dialog stay as they are.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && !suffix.isEmpty())
        path += QLatin1Char('.') + suffix;
    return path;
}

void SaveFileDialog::remember(const QString &savedPath)
{
    lastFolder() = QFileInfo(savedPath).absolutePath();
}

SaveFileDialog::TestDialog::TestDialog(Answer answer)
{
    testAnswer() = std::move(answer);
}

SaveFileDialog::TestDialog::~TestDialog()
{
    testAnswer() = {};
}
