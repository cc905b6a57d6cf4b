#pragma once

#include "core/money.h"

#include <QString>

#include <optional>

// The checks of the payer form and the taking of a typed amount. Each check answers the message
// to show under its field, or an empty text when the field passes. Texts are judged as typed:
// nothing is trimmed.
namespace PaymentRules {

QString billingAccountError(const QString &text);
// `emptyMessage` differs between the first and the last name; the rest of the rule is shared.
QString nameError(const QString &text, const QString &emptyMessage);
QString firstNameError(const QString &text);
QString lastNameError(const QString &text);

// What an amount field holds: the amount to pay, or the words that say what is wrong with the
// text. "," and spaces typed as separators are left out; anything else must be a plain decimal
// number of dollars with at most two decimals ("25", "25.5", ".5"), above zero. A minus sign is
// refused, never dropped.
struct TypedAmount {
    std::optional<Money> amount;
    QString problem; // empty when `amount` holds one
};
TypedAmount readTypedAmount(const QString &typed);
// "Enter the amount in dollars and cents, for example 25.50": not an amount at all.
QString amountShapeError();
// "Enter an amount greater than $0.00": an amount of zero.
QString amountZeroError();

} // namespace PaymentRules
