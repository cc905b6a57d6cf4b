#pragma once

#include <QString>

#include <functional>

class QWidget;

// Where an export is saved: the save dialog, starting in the folder the last export of this run
// went to (else Documents, else home), with the file name suggested.
namespace SaveFileDialog {

// The chosen path (given the suffix of `fileName` when the user typed none), or "" when the user
// cancels.
QString ask(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter);

// The next dialog starts in the folder of `savedPath`.
void remember(const QString &savedPath);

// Answers the dialog as the user would, while it lives: given the parent, caption, suggested
// path and filter of QFileDialog::getSaveFileName, it returns the path chosen or "".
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
