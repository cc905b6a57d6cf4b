/*
 * Turns the bill profile into the pending card's text: follow() requests the billers, count()
 * picks those that are due and words() phrases the number.
 */
#include "history/pending_bills.h"

#include "destinations.h"
#include "toolkit/info_card.h"
#include "toolkit/navigator.h"

#include <QLabel>

#include <algorithm>

int PendingBills::count(const QList<MyBillers> &billers, const QDate &today)
{
    return int(std::count_if(billers.begin(), billers.end(), [&today](const MyBillers &biller) {
        const std::optional<QDate> due = biller.dueDate();
        // A past date gives a negative distance, so one comparison covers overdue bills too. On 10
        // March, 1 March gives -9 and 17 March gives 7, both counted; 18 March gives 8 and is not.
        return due && today.daysTo(*due) <= daysAhead;
    }));
}

QString PendingBills::words(int count)
{
    if (count == 0)
        return QStringLiteral("None");
    return count == 1 ? QStringLiteral("1 bill") : QStringLiteral("%1 bills").arg(count);
}

void PendingBills::follow(InfoCard *card, ServiceClient *client)
{
    QObject::connect(card, &InfoCard::actionTriggered, card, [card, client] {
        if (Navigator *navigator = Navigator::of(card))
            navigator->push(Destinations::build(Destination::BillProfile, client));
    });
    getMyBillers(client).onFinished(card, [card](const AsyncResult<QList<MyBillers>> &billers) {
        card->valueLabel()->setText(billers.isFailed() ? QStringLiteral("Not available")
                                                       : words(count(billers.value(), QDate::currentDate())));
    });
}
