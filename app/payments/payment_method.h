#pragma once

#include <QMetaType>

// How a bill is paid, as chosen on the make payment screen. Bank payments start elsewhere.
enum class PaymentMethod { Bank, Card, Wallet };

Q_DECLARE_METATYPE(PaymentMethod)
