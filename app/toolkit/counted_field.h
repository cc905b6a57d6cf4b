#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class WarningStatus;

// A line edit whose typing stops at a number of characters, with a counter of the characters used
// ("3/10") under it. A longer text set from outside is shown whole, not cut, so that nothing
// the user did not type is lost unseen; typing then only shortens it.
class CountedField : public QWidget {
    Q_OBJECT
public:
    CountedField(int maxLength, const QString &accessibleName, QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QString text() const;
    // Sets the text whole, even beyond the limit (use this rather than edit()->setText()).
    void setText(const QString &text);
    int maxLength() const { return m_maxLength; }
    QString counterText() const;

private:
    class LengthLimit;
    void updateCounter();

    LengthLimit *m_lengthLimit;
    int m_maxLength;
    QLineEdit *m_edit;
    QLabel *m_counter;
};

// A red warning line that shows `text` while `status` is on and takes no room otherwise.
QLabel *warningLine(const QString &text, WarningStatus *status, QWidget *parent = nullptr);
