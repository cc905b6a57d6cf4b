#pragma once

#include <QString>

#include <functional>

class QWidget;

// Where an export is saved: the save dialog, starting in the folder the last export of this run
// went to (else Documents, else home), with the file name suggested.
namespace SaveFileDialog {

// Asks where to save with the dialog, over the window of `from`. A name typed without a suffix
// gets the suffix of `fileName`; when a file of that name is there already (one the dialog did
// not ask about), a question over `from` asks whether to replace it. `chosen` gets the path to
// write, or "" when the user cancelled the dialog or the question; it is called only while `from`
// lives, at once or once the question is answered.
void ask(QWidget *from, const QString &caption, const QString &fileName, const QString &filter,
         std::function<void(const QString &path)> chosen);

// The next dialog starts in the folder of `savedPath`.
void remember(const QString &savedPath);

// Answers the dialog as the user would, while it lives: given the parent, caption, suggested
// path and filter of QFileDialog::getSaveFileName, it returns the path chosen or "". The folder
// remembered so far is forgotten, so each test starts as a new run does.
class TestDialog {
public:
    using Answer = std::function<QString(QWidget *parent, const QString &caption, const QString &suggestedPath,
                                         const QString &filter)>;
    explicit TestDialog(Answer answer);
    ~TestDialog();
    TestDialog(const TestDialog &) = delete;
    TestDialog &operator=(const TestDialog &) = delete;
};

} // namespace SaveFileDialog
