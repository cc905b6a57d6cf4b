#pragma once

#include <QString>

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

} // namespace PaymentRules
