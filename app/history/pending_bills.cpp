/*
 * Keeps the pending bills card up to date with one fetch of the biller profile and opens the
 * profile page from its View.
 */
#include "history/pending_bills.h"

#include "destinations.h"
#include "models/bills_due.h"
#include "toolkit/info_card.h"
#include "toolkit/navigator.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>

QString PendingBills::words(int count)
{
    if (count == 0)
        return QCoreApplication::translate("PendingBills", "None");
    return count == 1 ? QCoreApplication::translate("PendingBills", "1 bill")
                      : QCoreApplication::translate("PendingBills", "%1 bills").arg(count);
}

void PendingBills::follow(InfoCard *card, ServiceClient *client)
{
    QObject::connect(card, &InfoCard::actionTriggered, card, [card, client] {
        if (Navigator *navigator = Navigator::of(card))
            navigator->push(Destinations::build(Destination::BillProfile, client));
    });
    // The card is the context of both connections, so an answer that arrives after it is gone is
    // dropped.
    getBillerProfile(client).onFinished(card, [card](const AsyncResult<QList<BillerRecord>> &billers) {
        // Failure is tested before the value is read and has its own words, so an unreadable
        // profile is not taken for "None".
        card->valueLabel()->setText(billers.isFailed()
                                        ? QCoreApplication::translate("PendingBills", "Not available")
                                        : words(BillsDue::count(billers.value(), QDate::currentDate()).all()));
    });
}
