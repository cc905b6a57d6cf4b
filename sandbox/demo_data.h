#pragma once

#include <QDate>
#include <QString>

namespace sandbox {

class Store;

inline const QString kDemoEmail = QStringLiteral("demo@orvotally.test");
inline const QString kDemoPassword = QStringLiteral("Demo-pass1");

// Fills an empty database: the biller catalogue and the demo account with a bill profile,
// due dates this month and next, three months of payments, a wallet balance and both inboxes.
// Dates are placed around `today`, so the demo looks alive whenever it is created.
void seedDemoData(Store &store, const QDate &today);

} // namespace sandbox
