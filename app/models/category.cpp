/*
 * Reads catalogue answers, which are categories with their billers nested inside, and makes the
 * three requests that return them. readCategories drives readCategory, which drives readBiller,
 * with one TextPool shared by the whole body. getBillerCatalogue and searchBillers leave the order
 * of checks to readRecordList; getCategoryBillers takes the steps itself, because it has to count
 * the added biller between judging the reply and delivering the list. replaceBillers merges such
 * an answer into a catalogue the caller already holds.
 */
#include "models/category.h"

#include "core/json_stream.h"
#include "core/reply_reading.h"
#include "core/service_client.h"
#include "core/session_store.h"

#include <climits>

namespace {
Q_LOGGING_CATEGORY(lcCatalogue, "orvotally.billers")
}

namespace {

using namespace JsonStream;

constexpr Key kBillerKeys[] = {{"biller_name", Type::String}, {"biller_id", Type::String}, {"logo_url", Type::String}};
// As with kBillerKeys, the position of a key is the slot its switch tests, so a new key needs its
// case at the same number. The last key of each table is handled by `default`.
constexpr Key kCategoryKeys[] = {
    {"category_name", Type::String}, {"category_id", Type::String}, {"category_billers", Type::Array}};

// A catalogue names each biller once; only "no_media" repeats among the logos' addresses.
error_code readBiller(od::object object, Billers &record, QString &problem, TextPool &pool)
{
    return readObject(object, kBillerKeys, problem, [&](Fields &fields, int slot, od::value value) {
        switch (slot) {
        case 0:
            return fields.take(slot, value, record.biller_name);
        case 1:
            return fields.take(slot, value, record.biller_id);
        default:
            return fields.take(slot, value, record.logo_url, &pool);
        }
    });
}

error_code readCategory(od::object object, Category &record, QString &problem, TextPool &pool)
{
    // readList calls its reader with three arguments; this wrapper supplies the pool as the
    // fourth, so billers of different categories share repeated texts.
    const auto readBillerOf = [&pool](od::object element, Billers &biller, QString &billerProblem) {
        return readBiller(element, biller, billerProblem, pool);
    };
    return readObject(object, kCategoryKeys, problem, [&](Fields &fields, int slot, od::value value) {
        switch (slot) {
        case 0:
            return fields.take(slot, value, record.category_name, &pool);
        case 1:
            return fields.take(slot, value, record.category_id);
        default:
            return fields.takeArray(slot, value, [&](od::array array, QString &nested) {
                record.category_billers.clear(); // a key given twice counts with its last value
                return readList(array, record.category_billers, nested, readBillerOf);
            });
        }
    });
}

} // namespace

AsyncResult<QList<Category>> readCategories(const QByteArray &body)
{
    TextPool pool;
    const auto readOne = [&pool](od::object element, Category &record, QString &problem) {
        return readCategory(element, record, problem, pool);
    };
    return readArrayAnswer<Category>(body, readOne);
}

void replaceBillers(QList<Category> &catalogue, int position, const QList<Category> &answer)
{
    // An empty answer leaves the category's billers as they are instead of clearing them. A
    // position of -1, or one equal to the catalogue's size, is ignored too.
    if (answer.isEmpty() || position < 0 || position >= catalogue.size())
        return;
    // Only the billers of the answer's first category are taken; the name and id already in the
    // catalogue stay, as do the other categories.
    catalogue[position].category_billers = answer.first().category_billers;
}

Task<QList<Category>> getBillerCatalogue(ServiceClient *client)
{
    Task<QList<Category>> result;
    // Bound to the client, while the two requests below are bound to the caller's `context` and
    // lose their callback with it.
    client->get(QStringLiteral("add-biller/"), TokenRule::Stored)
        .onFinished(client, [result](const AsyncResult<ServiceReply> &reply) {
            const auto read = readRecordList<Category>(shownAnswer(reply), &readCategories);
            if (read.isFailed())
                qCDebug(lcCatalogue) << "catalogue not loaded:" << read.error();
            result.finish(read);
        });
    return result;
}

Task<QList<Category>> getCategoryBillers(ServiceClient *client, QObject *context, const QString &categoryId,
                                         const QString &billerId)
{
    Task<QList<Category>> done;
    const FormFields form{{QStringLiteral("catId"), categoryId}, {QStringLiteral("billId"), billerId}};
    client->post(QStringLiteral("add-single-biller/"), form, TokenRule::Stored)
        .onFinished(context, [done](const AsyncResult<ServiceReply> &answer) {
            const AsyncResult<ServiceReply> reply = shownAnswer(answer);
            if (reply.isFailed())
                return done.fail(reply.error());
            // A refused status has failed above, so this is a call that was not sent: no biller
            // was added and the count must not move.
            if (!reply.value().ok())
                return done.succeed({});
            const auto read = readCategories(reply.value().body);
            // Only a body that is not JSON at all stops here, uncounted. A JSON array with an
            // entry that breaks the reading rules passes, raises the count, and still fails the
            // task at the end.
            if (read.isFailed() && !JsonStream::isJson(reply.value().body))
                return done.fail(read.error());
            // The service has taken the biller: it counts, whatever else the answer holds.
            const int stored = SessionStore::getNumberOfBillers().value_or(0);
            // With no stored number the first biller makes it 1. At INT_MAX the number stays put,
            // since adding 1 would overflow a signed int. The write is not waited for, unlike in
            // getBillerProfile, so the end of this task does not mean that the new number is
            // stored.
            SessionStore::setNumberOfBillers(stored < INT_MAX ? stored + 1 : stored);
            if (read.isFailed())
                qCDebug(lcCatalogue) << "add answer not readable:" << read.error();
            done.finish(read);
        });
    return done;
}

Task<QList<Category>> searchBillers(ServiceClient *client, QObject *context, const QString &categoryId,
                                    const QString &searchWord)
{
    Task<QList<Category>> done;
    const FormFields form{{QStringLiteral("catId"), categoryId}, {QStringLiteral("searchWord"), searchWord}};
    client->post(QStringLiteral("search-biller/"), form, TokenRule::Stored)
        .onFinished(context, [done](const AsyncResult<ServiceReply> &reply) {
            // The same reader serves as for the full catalogue, so a search result has the shape
            // replaceBillers accepts.
            const auto read = readRecordList<Category>(shownAnswer(reply), &readCategories);
            if (read.isFailed())
                qCDebug(lcCatalogue) << "search answer not readable:" << read.error();
            done.finish(read);
        });
    return done;
}
