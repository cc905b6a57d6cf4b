#pragma once

#include "toolkit/icons.h"
#include "toolkit/theme.h"

#include <QColor>
#include <QWidget>

#include <functional>

class FieldMessage;
class QHBoxLayout;
class QLineEdit;

// One text field of a form: a leading icon, the line edit with its hint, an underline, and
// under it the message of the field's check. The check runs only when validate() is called (the
// form's action button), and its message stays until the next validate().
class FormField : public QWidget {
    Q_OBJECT
public:
    struct Colors {
        Colour text;
        Colour hint;
        Colour line;
        Colour focusLine;
        Colour icon;
        Colour error;
    };
    static Colors onLight();
    static Colors onDark();

    // Returns the message to show, or an empty text when the value is accepted.
    using Check = std::function<QString(const QString &)>;

    FormField(const QString &hint, Icons::Kind leading, const Colors &colors, QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QString text() const;
    void setCheck(const Check &check);
    // Runs the check and shows its message; true when the value is accepted.
    bool validate();
    QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The row holding icon and edit, for fields with controls behind the text.
    QHBoxLayout *row() const { return m_row; }
    const Colors &colors() const { return m_colors; }

private:
    Colors m_colors;
    QHBoxLayout *m_row;
    QLineEdit *m_edit;
    FieldMessage *m_message;
};
