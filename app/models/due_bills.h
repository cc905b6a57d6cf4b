#pragma once

#include "core/async_result.h"

#include <QDate>
#include <QList>
#include <QString>

class QObject;
class ServiceClient;
struct BillerRecord;

// A biller of the bill profile that has a due date, with how often its bill comes.
struct DueBill {
    qint64 biller_id = 0;
    QString biller_name;
    QDate next_due;
    QString billing_frequency; // as the biller's payment details give it; "" when they gave none

    bool operator==(const DueBill &) const = default;
};

// The due dates of the user's bills with their frequencies, for the calendar file: the bill
// profile (GET bill-profile/), then, one after the other in the profile's order, the payment
// details (GET get-biller-payment-details/<id>/) of each biller whose next due date is a date;
// billers without one are left out and cost no call. The first call that fails fails the whole
// load with its words and no further call is made: a file silently missing some repeat rules
// would look complete. Listeners are bound to `context`, so nothing more is asked once it is gone.
// The billers of `profile` whose next due date is a date (BillerRecord::dueDate), in order, without
// their frequencies.
QList<DueBill> billsWithDueDates(const QList<BillerRecord> &profile);

Task<QList<DueBill>> getDueBills(ServiceClient *client, QObject *context);
