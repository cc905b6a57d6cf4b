#include "models/payment_history.h"

#include "core/failure_words.h"
#include "core/json_stream.h"
#include "core/record_reader.h"
#include "core/service_client.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTimeZone>

Q_LOGGING_CATEGORY(lcHistory, "orvotally.history", QtInfoMsg)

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

namespace {

// Any date or date-time that Qt reads as ISO 8601.
std::optional<QDate> readPaidDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (const QDate date = QDate::fromString(trimmed, Qt::ISODate); date.isValid() && trimmed.size() == 10)
        return date;
    QString normalised = trimmed;
    if (normalised.size() > 10 && normalised.at(10) == QLatin1Char(' '))
        normalised[10] = QLatin1Char('T');
    const QDateTime moment = QDateTime::fromString(normalised, Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    // Only a written offset (or "Z") moves the date; a bare date-time is taken as written.
    if (moment.timeSpec() == Qt::OffsetFromUTC || moment.timeSpec() == Qt::UTC)
        return moment.toUTC().date();
    return moment.date();
}

// The number written in text[from, from + length), or -1 unless it is all ASCII digits.
int digitsAt(QStringView text, qsizetype from, qsizetype length)
{
    int value = 0;
    for (qsizetype i = from; i < from + length; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

// The shapes the service writes are read without Qt's general parser: a bare "yyyy-MM-dd", or one
// followed by "Thh:mm:ss" (or a blank for the T) and "Z" or "+hh:mm" / "-hh:mm", taken in UTC.
// Anything else, or a part out of its range, goes to readPaidDate(), so the two never disagree;
// over a long history the general parser is most of the time the totals, chart and filter take.
std::optional<QDate> paidDate(const QString &text)
{
    const QStringView view(text);
    const qsizetype size = view.size();
    if ((size != 10 && size != 20 && size != 25) || view[4] != u'-' || view[7] != u'-')
        return readPaidDate(text);
    const int year = digitsAt(view, 0, 4);
    const QDate date(year, digitsAt(view, 5, 2), digitsAt(view, 8, 2));
    if (year < 1 || !date.isValid())
        return readPaidDate(text);
    if (size == 10)
        return date;
    if ((view[10] != u'T' && view[10] != u' ') || view[13] != u':' || view[16] != u':')
        return readPaidDate(text);
    const int hour = digitsAt(view, 11, 2);
    const int minute = digitsAt(view, 14, 2);
    const int second = digitsAt(view, 17, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return readPaidDate(text);
    if (size == 20)
        return view[19] == u'Z' ? std::optional<QDate>(date) : readPaidDate(text);
    const char16_t sign = view[19].unicode();
    const int offsetHours = digitsAt(view, 20, 2);
    const int offsetMinutes = digitsAt(view, 23, 2);
    if ((sign != u'+' && sign != u'-') || view[22] != u':' || offsetHours < 0 || offsetHours > 12 || offsetMinutes < 0
        || offsetMinutes > 59)
        return readPaidDate(text);
    const int offset = (sign == u'+' ? 1 : -1) * (offsetHours * 60 + offsetMinutes);
    const int utcMinute = hour * 60 + minute - offset;
    return utcMinute < 0 ? date.addDays(-1) : utcMinute >= 24 * 60 ? date.addDays(1) : date;
}

PaymentTotals workOutTotals(const QList<PaymentHistory> &history, const QDate &today)
{
    const QDate previous = QDate(today.year(), today.month(), 1).addMonths(-1);
    PaymentTotals totals;
    for (const PaymentHistory &payment : history) {
        const auto amount = Money::fromText(payment.paid_amount);
        const auto date = paidDate(payment.date_paid);
        const bool lastMonth = date && date->year() == previous.year() && date->month() == previous.month();
        const auto total = amount ? totals.totalPaid.plus(*amount) : std::nullopt;
        const auto monthTotal = amount && lastMonth ? totals.lastMonthTotal.plus(*amount) : std::nullopt;
        if (!amount || !date || !total || (lastMonth && !monthTotal)) {
            qCDebug(lcHistory) << "payment" << payment.transaction_id << "left out of the totals:"
                               << (!amount ? "unreadable amount"
                                   : !date ? "unreadable date"
                                           : "total too large");
            totals.unreadable.append(payment);
            continue;
        }
        totals.totalPaid = *total;
        if (lastMonth) {
            totals.lastMonth.append(payment);
            totals.lastMonthTotal = *monthTotal;
        }
    }
    return totals;
}
