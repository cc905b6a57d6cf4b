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

// The amount an amount field yields: its text without any ",", "-" or space, or `previous` when
// the field is empty. Nothing else is changed (no rounding, no "$").
QString takeAmount(const QString &typed, const QString &previous);

// A taken amount that may be paid: a plain decimal number above zero with at most two decimals.
// Anything else is refused with amountError(), shown under the field, and opens nothing.
std::optional<Money> payableAmount(const QString &taken);
QString amountError();

} // namespace PaymentRules
