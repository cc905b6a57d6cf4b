#include "toolkit/counted_field.h"

#include "toolkit/app_style.h"
#include "toolkit/field_message.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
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
    : QWidget(parent), m_maxLength(maxLength), m_edit(new QLineEdit), m_counter(new QLabel),
      m_message(new FieldMessage(nullptr, TextSize::footnote, Colour::danger))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_edit->setAccessibleName(accessibleName);
    m_lengthLimit = new LengthLimit(maxLength, m_edit);
    m_edit->setValidator(m_lengthLimit);
    m_edit->setFont(pixelFont(TextSize::body));
    m_edit->setMinimumHeight(34);
    layout->addWidget(m_edit);
    m_counter->setObjectName(QStringLiteral("counter"));
    m_counter->setFont(pixelFont(TextSize::caption));
    m_counter->setAlignment(Qt::AlignRight);
    setTone(m_counter, Colour::secondaryText);
    auto *under = new QHBoxLayout;
    under->setSpacing(8);
    under->addWidget(m_message, 1);
    under->addWidget(m_counter, 0, Qt::AlignTop | Qt::AlignRight);
    layout->addLayout(under);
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

void CountedField::setCheck(const Check &check)
{
    m_message->setCheck([this, check] { return check ? check(m_edit->text()) : QString(); });
}

bool CountedField::validate()
{
    const bool accepted = m_message->validate();
    updateCounter();
    return accepted;
}

void CountedField::dismissMessage()
{
    m_message->dismiss();
    updateCounter();
}

QString CountedField::message() const
{
    return m_message->text();
}

// Screen readers hear the message of the check, if any, and how much of the limit is used.
void CountedField::updateCounter()
{
    const QString used = tr("%1 of %2 characters").arg(m_edit->text().size()).arg(m_maxLength);
    m_counter->setText(QStringLiteral("%1/%2").arg(m_edit->text().size()).arg(m_maxLength));
    m_edit->setAccessibleDescription(m_message->text().isEmpty() ? used : m_message->text() + QLatin1Char(' ') + used);
}
