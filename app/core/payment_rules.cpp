/*
 * Judges what a payer types and answers with translated messages. The field checks test for
 * emptiness first, then for a pattern, and return an empty text on success. readTypedAmount()
 * normalises the text, applies rules stricter than Money's own, and returns either a positive
 * amount or one of the two amount messages.
 */
#include "core/payment_rules.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace PaymentRules {

QString billingAccountError(const QString &text)
{
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    if (text.isEmpty())
        return QCoreApplication::translate("PaymentRules", "Enter billing account number!");
    // The pattern is not anchored, so one ASCII digit anywhere is enough: "AB-7" passes.
    if (!digit.match(text).hasMatch())
        return QCoreApplication::translate("PaymentRules", "Account number must contain at least an integer!");
    return {};
}

QString nameError(const QString &text, const QString &emptyMessage)
{
    static const QRegularExpression name(QStringLiteral("[a-zA-Z]+|\\s"));
    if (text.isEmpty())
        return emptyMessage;
    if (!name.match(text).hasMatch())
        return QCoreApplication::translate("PaymentRules", "Enter a valid name!");
    return {};
}

QString firstNameError(const QString &text)
{
    return nameError(text, QCoreApplication::translate("PaymentRules", "Enter your first name!"));
}

QString lastNameError(const QString &text)
{
    return nameError(text, QCoreApplication::translate("PaymentRules", "Enter your last name!"));
}

TypedAmount readTypedAmount(const QString &typed)
{
    QString text = typed;
    // "1,250.50" becomes "1250.50"; Money::fromText() would refuse the comma.
    text.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Counted here because Money::fromText() accepts extra zeros: "10.500" has 6 - 2 - 1 = 3
    // decimals and is refused.
    const bool tooManyDecimals = point >= 0 && text.size() - point - 1 > 2;
    const bool signed_ = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'));
    const std::optional<Money> amount = signed_ || tooManyDecimals ? std::nullopt : Money::fromText(text);
    if (!amount)
        return {std::nullopt, amountShapeError()};
    // "0.00" reads as Money, so zero needs its own check and message.
    if (!amount->isPositive())
        return {std::nullopt, amountZeroError()};
    return {amount, {}};
}

QString amountShapeError()
{
    return QCoreApplication::translate("PaymentRules", "Enter the amount in dollars and cents, for example 25.50");
}

QString amountZeroError()
{
    return QCoreApplication::translate("PaymentRules", "Enter an amount greater than $0.00");
}

} // namespace PaymentRules
