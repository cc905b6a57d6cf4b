#include "toolkit/counted_field.h"

#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/theme_follow.h"
#include "toolkit/warning_status.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QValidator>

// Refuses any edit that would make the text longer than the limit, or than the text already is
// when that is longer (set from outside): such a text can only be shortened.
class CountedField::LengthLimit : public QValidator {
public:
    LengthLimit(int limit, QLineEdit *edit) : QValidator(edit), m_limit(limit), m_allowed(limit)
    {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString &text) { m_allowed = qMax(m_limit, int(text.size())); });
    }

    State validate(QString &input, int &) const override { return input.size() > m_allowed ? Invalid : Acceptable; }
    // The validator sees a text set from outside only after the change, like a typed one.
    void allowFor(const QString &text) { m_allowed = qMax(m_limit, int(text.size())); }

private:
    int m_limit;
    int m_allowed;
};

CountedField::CountedField(int maxLength, const QString &accessibleName, QWidget *parent)
    : QWidget(parent), m_maxLength(maxLength), m_edit(new QLineEdit), m_counter(new QLabel)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_edit->setAccessibleName(accessibleName);
    m_lengthLimit = new LengthLimit(maxLength, m_edit);
    m_edit->setValidator(m_lengthLimit);
    m_edit->setFont(pixelFont(TextSize::body));
    m_edit->setMinimumHeight(34);
    layout->addWidget(m_edit);
    m_counter->setObjectName(QStringLiteral("counter"));
    m_counter->setFont(pixelFont(TextSize::caption));
    m_counter->setAlignment(Qt::AlignRight);
    setThemedStyleSheet(m_counter, u"color: @inkSoft;");
    layout->addWidget(m_counter);
    connect(m_edit, &QLineEdit::textChanged, this, &CountedField::updateCounter);
    updateCounter();
}

QString CountedField::text() const
{
    return m_edit->text();
}

void CountedField::setText(const QString &text)
{
    m_lengthLimit->allowFor(text);
    m_edit->setText(text);
}

QString CountedField::counterText() const
{
    return m_counter->text();
}

void CountedField::updateCounter()
{
    m_counter->setText(QStringLiteral("%1/%2").arg(m_edit->text().size()).arg(m_maxLength));
    m_edit->setAccessibleDescription(tr("%1 of %2 characters").arg(m_edit->text().size()).arg(m_maxLength));
}

QLabel *warningLine(const QString &text, WarningStatus *status, QWidget *parent)
{
    auto *line = styledLabel(text, TextSize::footnote, QFont::Normal, Theme::error, parent);
    line->setAccessibleName(text);
    // Explicitly hidden, so that adding it to a layout does not show it.
    if (!status->warningStatus())
        line->hide();
    QObject::connect(status, &ValueNotifier::changed, line,
                     [line, status] { line->setVisible(status->warningStatus()); });
    return line;
}
