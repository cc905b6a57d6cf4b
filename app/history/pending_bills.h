#pragma once

#include "models/billers.h"

#include <QDate>
#include <QList>
#include <QString>

class InfoCard;
class ServiceClient;

// The overview's "Pending Bills": the bills of the profile that are overdue or due within a week.
namespace PendingBills {

constexpr int daysAhead = 7;

// How many of `billers` are overdue or due within daysAhead days of `today`; a bill without a
// readable due date is not counted.
int count(const QList<MyBillers> &billers, const QDate &today);
// "None", "1 bill", "3 bills".
QString words(int count);

// Fills `card` (which reads "..." until then) from the bill profile, or with "Not available" when
// the profile cannot be read; its View opens the bill profile.
void follow(InfoCard *card, ServiceClient *client);

} // namespace PendingBills
