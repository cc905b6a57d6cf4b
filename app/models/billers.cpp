/*
 * Fetches the bill profile and reads its JSON body into records. getBillerProfile hands
 * readBillerProfile to readRecordList as the body reader, then stores the number of billers before
 * it finishes its task. readBillerProfile keeps one TextPool for the whole body and passes it to
 * readProfileEntry, which fills one record per array element.
 */
#include "models/billers.h"

#include "core/iso_date.h"
#include "core/json_stream.h"
#include "core/reply_reading.h"
#include "core/service_client.h"
#include "core/session_store.h"

namespace {
Q_LOGGING_CATEGORY(lcBillers, "orvotally.billers")
}

Task<QList<BillerRecord>> getBillerProfile(ServiceClient *client)
{
    Task<QList<BillerRecord>> result;
    // The callback is bound to the client itself, so the request and the stored count do not
    // depend on the screen that asked.
    client->get(QStringLiteral("bill-profile/"), TokenRule::Stored)
        .onFinished(client, [client, result](const AsyncResult<ServiceReply> &reply) {
            const auto read = readRecordList<BillerRecord>(shownAnswer(reply), &readBillerProfile);
            if (read.isFailed()) {
                qCDebug(lcBillers) << "bill profile not loaded:" << read.error();
                result.fail(read.error());
                return;
            }
            // Failures have left above, so `reply` holds a value here, and one that is not ok
            // belongs to a call that was not sent. Going on would store 0 over the last known
            // count.
            if (!reply.value().ok()) {
                result.succeed({});
                return;
            }
            const QList<BillerRecord> billers = read.value();
            // The outcome of the write is ignored on purpose of the signature: the billers are
            // delivered even when their number could not be stored.
            SessionStore::setNumberOfBillers(int(billers.size()))
                .onFinished(client, [result, billers](const AsyncResult<Unit> &) { result.succeed(billers); });
        });
    return result;
}

namespace {

using namespace JsonStream;

// A key's place in this table is the slot number the switch in readProfileEntry works with, so the
// two must change together. Swapping "biller_name" and "biller_logo_url" here alone would still
// compile, both being strings, and put each text into the other's field.
constexpr Key kProfileKeys[] = {{"biller_id", Type::Integer},      {"biller_name", Type::String},
                                {"biller_logo_url", Type::String}, {"biller_category", Type::String},
                                {"next_due", Type::String},        {"billing_account_number", Type::String},
                                {"due_date_set", Type::Boolean}};

// A profile names each biller once; its categories and due dates repeat, and are shared.
error_code readProfileEntry(od::object object, BillerRecord &record, QString &problem, TextPool &pool)
{
    bool dueDateSet = false; // never used, but an element without it is not a bill-profile entry
    return readObject(object, kProfileKeys, problem, [&](Fields &fields, int slot, od::value value) {
        switch (slot) {
        case 0:
            return fields.take(slot, value, record.biller_id);
        case 1:
            return fields.take(slot, value, record.biller_name);
        case 2:
            return fields.take(slot, value, record.biller_logo_url);
        case 3:
            return fields.take(slot, value, record.biller_category, &pool);
        case 4:
            return fields.take(slot, value, record.next_due, &pool);
        case 5:
            return fields.take(slot, value, record.billing_account_number);
        default:
            return fields.take(slot, value, dueDateSet);
        }
    });
}

} // namespace

AsyncResult<QList<BillerRecord>> readBillerProfile(const QByteArray &body)
{
    TextPool pool;
    const auto readOne = [&pool](od::object element, BillerRecord &record, QString &problem) {
        return readProfileEntry(element, record, problem, pool);
    };
    return readArrayAnswer<BillerRecord>(body, readOne);
}

std::optional<QDate> BillerRecord::dueDate() const
{
    return isoDay(next_due);
}
