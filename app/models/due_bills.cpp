/*
 * Loads the bill profile, keeps the billers with a due date, then asks for their frequencies one
 * call at a time. Each answer's handler starts the next request, so the chain runs without a loop.
 * The shared Loading record is kept alive by the pending handlers and holds the bills, the place
 * reached and the task already handed to the caller.
 */
#include "models/due_bills.h"

#include "models/biller_details.h"
#include "models/billers.h"

#include <QLoggingCategory>
#include <QPointer>

#include <memory>

namespace {
Q_LOGGING_CATEGORY(lcDueBills, "orvotally.billers")

struct Loading {
    ServiceClient *client = nullptr;
    QPointer<QObject> context;
    QList<DueBill> bills;
    qsizetype next = 0; // the bill whose frequency is asked for next
    Task<QList<DueBill>> result;
};

void askNextFrequency(const std::shared_ptr<Loading> &loading)
{
    // The QPointer is null once the context is destroyed; the chain then stops without finishing
    // the task.
    if (!loading->context)
        return;
    // With no bills at all this holds on the first call, so the load succeeds with an empty list.
    if (loading->next == loading->bills.size()) {
        loading->result.succeed(loading->bills);
        return;
    }
    const qint64 id = loading->bills.at(loading->next).biller_id;
    getBillerPaymentDetails(loading->client, id)
        .onFinished(loading->context, [loading, id](const AsyncResult<BillerDetailsList> &details) {
            if (details.isFailed()) {
                qCDebug(lcDueBills) << "details of biller" << id << "not loaded:" << details.error();
                loading->result.fail(details.error());
                return;
            }
            // No record (the call was not sent for want of a token): the date without a frequency.
            if (!details.value().isEmpty())
                loading->bills[loading->next].billing_frequency = details.value().first().billing_frequency;
            // Moves on only after the frequency is stored, since the line above writes to the bill
            // at `next`.
            ++loading->next;
            askNextFrequency(loading);
        });
}

} // namespace

QList<DueBill> billsWithDueDates(const QList<BillerRecord> &profile)
{
    QList<DueBill> bills;
    for (const BillerRecord &biller : profile) {
        if (const std::optional<QDate> due = biller.dueDate())
            bills.append(DueBill{biller.biller_id, biller.biller_name, *due, {}});
    }
    return bills;
}

Task<QList<DueBill>> getDueBills(ServiceClient *client, QObject *context)
{
    auto loading = std::make_shared<Loading>();
    loading->client = client;
    loading->context = context;
    getBillerProfile(client).onFinished(context, [loading](const AsyncResult<QList<BillerRecord>> &profile) {
        if (profile.isFailed()) {
            loading->result.fail(profile.error());
            return;
        }
        loading->bills = billsWithDueDates(profile.value());
        askNextFrequency(loading);
    });
    return loading->result;
}
