#include "core/payment_rules.h"

#include <QRegularExpression>

namespace PaymentRules {

QString billingAccountError(const QString &text)
{
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    if (text.isEmpty())
        return QStringLiteral("Enter billing account number!");
    if (!digit.match(text).hasMatch())
        return QStringLiteral("Account number must contain at least an integer!");
    return {};
}

QString nameError(const QString &text, const QString &emptyMessage)
{
    static const QRegularExpression name(QStringLiteral("[a-zA-Z]+|\\s"));
    if (text.isEmpty())
        return emptyMessage;
    if (!name.match(text).hasMatch())
        return QStringLiteral("Enter a valid name!");
    return {};
}

QString firstNameError(const QString &text)
{
    return nameError(text, QStringLiteral("Enter your first name!"));
}

QString lastNameError(const QString &text)
{
    return nameError(text, QStringLiteral("Enter your last name!"));
}

QString takeAmount(const QString &typed, const QString &previous)
{
    if (typed.isEmpty())
        return previous;
    QString amount = typed;
    amount.remove(QLatin1Char(',')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    return amount;
}

std::optional<Money> payableAmount(const QString &taken)
{
    const qsizetype point = taken.indexOf(QLatin1Char('.'));
    if (point >= 0 && taken.size() - point - 1 > 2)
        return std::nullopt;
    const std::optional<Money> amount = Money::fromText(taken);
    if (!amount || !amount->isPositive())
        return std::nullopt;
    return amount;
}

QString amountError()
{
    return QStringLiteral("Enter an amount greater than $0.00");
}

} // namespace PaymentRules
