#include "models/payment_history.h"

#include "core/failure_words.h"
#include "core/json_stream.h"
#include "core/record_reader.h"
#include "core/service_client.h"

#include <QJsonArray>

AsyncResult<PaymentHistory> PaymentHistory::fromJson(const QJsonObject &object)
{
    RecordReader read(object);
    PaymentHistory record;
    record.date_paid = read.string("date_paid");
    record.paid_amount = read.string("paid_amount");
    record.biller = read.string("biller");
    record.transaction_id = read.string("transaction_id");
    if (!read.ok())
        return AsyncResult<PaymentHistory>::failed(read.error());
    return AsyncResult<PaymentHistory>::done(record);
}

Task<QList<PaymentHistory>> getPaymentHistory(ServiceClient *client, QObject *context)
{
    Task<QList<PaymentHistory>> history;
    // A long history is read as it arrives.
    auto feed = std::make_shared<PaymentHistoryFeed>();
    const auto onArrival = [feed](QByteArrayView soFar, qint64 announced) { feed->feed(soFar, announced); };
    client->get(QStringLiteral("get-payment-history/"), TokenRule::Stored, onArrival)
        .onFinished(context, [history, feed](const AsyncResult<ServiceReply> &reply) {
            if (reply.isFailed())
                return history.fail(reply.error());
            if (!reply.value().ok())
                return reply.value().skipped ? history.succeed({})
                                             : history.fail(FailureWords::serviceError(reply.value().status));
            history.finish(feed->finish(reply.value().body));
        });
    return history;
}

namespace {

using namespace JsonStream;

constexpr Key kPaymentKeys[] = {{"date_paid", Type::String},
                                {"paid_amount", Type::String},
                                {"biller", Type::String},
                                {"transaction_id", Type::String}};
constexpr Key kAnswerKeys[] = {{"payment_history", Type::Array}};

// The texts a history repeats: its days (one after another, as it is ordered by day) and billers;
// and those it seldom repeats, its ids and amounts.
struct HistoryTexts {
    TextPool days;
    TextPool billers;
    TextArena unique;
};

error_code readPayment(od::object object, PaymentHistory &record, QString &problem, HistoryTexts &texts)
{
    return readObject(object, kPaymentKeys, problem, [&](Fields &fields, int slot, od::value value) {
        switch (slot) {
        case 0:
            return fields.take(slot, value, record.date_paid, &texts.days);
        case 1:
            return fields.take(slot, value, record.paid_amount, texts.unique);
        case 2:
            return fields.take(slot, value, record.biller, &texts.billers);
        default:
            return fields.take(slot, value, record.transaction_id, texts.unique);
        }
    });
}

// readPayment() with the texts of one reading, as a list's reader takes it.
struct PaymentReader {
    HistoryTexts *texts;

    error_code operator()(od::object element, PaymentHistory &record, QString &problem) const
    {
        return readPayment(element, record, problem, *texts);
    }
};

constexpr std::string_view kHistoryOpening = R"({ "payment_history" : [)";
constexpr std::string_view kHistoryClosing = "] }";

} // namespace

struct PaymentHistoryFeed::Reading {
    explicit Reading(qsizetype runBytes) : list(kHistoryOpening, kHistoryClosing, PaymentReader{&texts}, runBytes) {}

    HistoryTexts texts;
    ListFeed<PaymentHistory, PaymentReader> list;
};

PaymentHistoryFeed::PaymentHistoryFeed() : PaymentHistoryFeed(ListFeedBase::kRunBytes) {}

PaymentHistoryFeed::PaymentHistoryFeed(qsizetype runBytes) : m_reading(std::make_unique<Reading>(runBytes)) {}

PaymentHistoryFeed::~PaymentHistoryFeed() = default;

void PaymentHistoryFeed::feed(QByteArrayView soFar, qint64 announced)
{
    m_reading->list.feed(soFar, announced);
}

AsyncResult<QList<PaymentHistory>> PaymentHistoryFeed::finish(const QByteArray &body)
{
    if (!m_reading->list.finish(body)) {
        m_reading->list.takeRecords(); // what was read of it goes before the body is read again
        return readPaymentHistory(body);
    }
    return AsyncResult<QList<PaymentHistory>>::done(m_reading->list.takeRecords());
}

qsizetype PaymentHistoryFeed::paymentsRead() const
{
    return m_reading->list.elementsSoFar();
}

AsyncResult<QList<PaymentHistory>> readPaymentHistory(const QByteArray &body)
{
    QList<PaymentHistory> history;
    HistoryTexts texts;
    const PaymentReader readOne{&texts};
    const auto readRoot = [&](od::value root, QString &problem) {
        od::object object;
        if (const error_code error = root.get_object().get(object))
            return error;
        // The list's own problem is not prefixed with its key, as readRecords() words it.
        QString listProblem;
        const error_code error =
            readObject(object, kAnswerKeys, problem, [&](Fields &fields, int slot, od::value value) {
                return fields.takeArray(slot, value, [&](od::array array, QString &) {
                    history.clear(); // a key given twice counts with its last value
                    listProblem.clear();
                    return readList(array, history, listProblem, readOne);
                });
            });
        if (problem.isEmpty())
            problem = listProblem;
        return error;
    };
    return JsonStream::read(body, Root::Object, history, readRoot, &readPaymentHistoryTree);
}

AsyncResult<QList<PaymentHistory>> readPaymentHistoryTree(const QByteArray &body)
{
    const auto object = decodeJsonObject(body);
    if (object.isFailed())
        return AsyncResult<QList<PaymentHistory>>::failed(object.error());
    RecordReader read(object.value());
    const QJsonArray array = read.array("payment_history");
    if (!read.ok())
        return AsyncResult<QList<PaymentHistory>>::failed(read.error());
    return readRecords<PaymentHistory>(array);
}
