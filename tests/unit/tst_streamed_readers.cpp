// The streamed readers of the large answers against the JSON-tree readers they replace: on the
// same bodies (the fuzzers' corpus, a table of hostile answers, and every truncation, deletion
// and replacement of a byte in them) both give the same records or the same words of failure.
#include "core/json_stream.h"
#include "core/reply_reading.h"
#include "models/billers.h"
#include "models/category.h"
#include "models/due_dates.h"
#include "models/payment_history.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

#include <cctype>
#include <functional>

namespace {

// One result as text, so that two readers' results compare whole (and a difference prints).
template <typename Record>
QString describe(const AsyncResult<QList<Record>> &result, const std::function<QString(const Record &)> &record)
{
    if (result.isFailed())
        return QStringLiteral("failed: ") + result.error();
    QStringList lines;
    for (const Record &one : result.value())
        lines << record(one);
    return lines.join(QLatin1Char('\n'));
}

QString join(const QStringList &fields)
{
    return fields.join(QChar(0x1f));
}

QString payment(const PaymentHistory &p)
{
    return join({p.date_paid, p.paid_amount, p.biller, p.transaction_id});
}

QString profileEntry(const BillerRecord &b)
{
    return join({QString::number(b.biller_id), b.biller_name, b.biller_logo_url, b.biller_category, b.next_due,
                 b.billing_account_number});
}

QString category(const Category &c)
{
    return QString::fromUtf8(QJsonDocument(c.toJson()).toJson(QJsonDocument::Compact));
}

QString calendarEntry(const DueDay &e)
{
    return QString::fromUtf8(QJsonDocument(e.toJson()).toJson(QJsonDocument::Compact)) + QChar(0x1f)
           + e.due_date.toString(Qt::ISODateWithMs);
}

// The history read as it arrives: the body handed over `piece` bytes at a time, each run of
// `runBytes` read as soon as it is whole.
AsyncResult<QList<PaymentHistory>> feedHistory(const QByteArray &body, qsizetype piece, qsizetype runBytes)
{
    PaymentHistoryFeed feed(runBytes);
    for (qsizetype arrived = piece; arrived < body.size(); arrived += piece)
        feed.feed(QByteArrayView(body).first(arrived), body.size());
    return feed.finish(body);
}

struct ReaderPair {
    const char *name;
    std::function<QString(const QByteArray &)> streamed;
    std::function<QString(const QByteArray &)> tree;
};

QList<ReaderPair> readerPairs()
{
    return {
        {"history", [](const QByteArray &b) { return describe<PaymentHistory>(readPaymentHistory(b), payment); },
         [](const QByteArray &b) { return describe<PaymentHistory>(readPaymentHistoryTree(b), payment); }},
        {"bill profile", [](const QByteArray &b) { return describe<BillerRecord>(readBillerProfile(b), profileEntry); },
         [](const QByteArray &b) { return describe<BillerRecord>(readRecordArray<BillerRecord>(b), profileEntry); }},
        {"catalogue", [](const QByteArray &b) { return describe<Category>(readCategories(b), category); },
         [](const QByteArray &b) { return describe<Category>(readRecordArray<Category>(b), category); }},
        {"calendar", [](const QByteArray &b) { return describe<DueDay>(readCalendarEntries(b), calendarEntry); },
         [](const QByteArray &b) { return describe<DueDay>(readRecordArray<DueDay>(b), calendarEntry); }},
        // every payment a run of its own, and runs of a few
        {"history fed", [](const QByteArray &b) { return describe<PaymentHistory>(feedHistory(b, 7, 1), payment); },
         [](const QByteArray &b) { return describe<PaymentHistory>(readPaymentHistoryTree(b), payment); }},
        {"history fed in runs",
         [](const QByteArray &b) { return describe<PaymentHistory>(feedHistory(b, 3, 150), payment); },
         [](const QByteArray &b) { return describe<PaymentHistory>(readPaymentHistoryTree(b), payment); }},
    };
}

// Answers that read, and answers that break one rule each while staying JSON.
const char *const kHandMade[] = {
    // history
    R"({"payment_history":[{"date_paid":"2023-04-10","paid_amount":"10.5","biller":"Sky","transaction_id":"a"}]})",
    R"({"payment_history":[]})",
    R"({"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b"}]})",
    R"({"payment_history":[{"date_paid":null,"paid_amount":"1","biller":"b","transaction_id":"t"}]})",
    R"({"payment_history":[{"date_paid":"d","paid_amount":1,"biller":"b","transaction_id":"t"}]})",
    R"({"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t"},7]})",
    R"({"payment_history":{"date_paid":"d"}})",
    R"({"history":[]})",
    R"({"payment_history":[],"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t"}]})",
    R"({"payment_history":[{"x":1}],"payment_history":[]})",
    R"({"payment_history":[{"date_paid":"d","date_paid":5,"paid_amount":"1","biller":"b","transaction_id":"t"}]})",
    R"({"payment_history":[{"date_paid":5,"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t"}]})",
    R"({"payment_history":[{"date\u005fpaid":"d\u00e9\ud83d\ude00","paid_amount":"1","biller":"b\n\"q\"","transaction_id":"t\u0000"}]})",
    R"({"extra":{"deep":[1,2.5e3,-0,true,false,null,{"k":[]}]},"payment_history":[]})",
    R"({"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t","more":[[[]]]}]})",
    // where a run may end: inside a text, between nested objects, with white space, at a comma
    // too many, before another key that also ends in "]}"
    R"({"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b},{x","transaction_id":"t"},{"date_paid":"e","paid_amount":"2","biller":"c","transaction_id":"u"}]})",
    R"({"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t","n":[{"a":1},{"a":2}]},{"date_paid":"e","paid_amount":"2","biller":"c","transaction_id":"u"}]})",
    " { \"payment_history\" :\n[ "
    "{\"date_paid\":\"d\",\"paid_amount\":\"1\",\"biller\":\"b\",\"transaction_id\":\"t\"}\t,\r\n"
    " {\"date_paid\":\"e\",\"paid_amount\":\"2\",\"biller\":\"c\",\"transaction_id\":\"u\"} ] } ",
    R"({"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t"},]})",
    R"({"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t"},,{"date_paid":"e","paid_amount":"2","biller":"c","transaction_id":"u"}]})",
    R"({"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t"}],"more":[{"a":1},{"b":[]}]})",
    R"({"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t"},{"date_paid":"e"}],"payment_history":[]})",
    // an early record problem, then a body that is not JSON further on
    R"({"payment_history":[{"date_paid":1},{"date_paid":tru}]})",
    R"({"payment_history":[{"date_paid":1}]} x)",
    "\xEF\xBB\xBF{\"payment_history\":[]}",
    R"({"payment_history":[{"date_paid":"\ud800","paid_amount":"1","biller":"b","transaction_id":"t"}]})",
    "{\"payment_history\":[{\"date_paid\":\"\xff\",\"paid_amount\":\"1\",\"biller\":\"b\",\"transaction_id\":\"t\"}]}",
    "{\"payment_history\":[{\"date_paid\":\"tab\there\",\"paid_amount\":\"1\",\"biller\":\"b\",\"transaction_id\":"
    "\"t\"}]}",
    R"({"big":123456789012345678901234567890,"payment_history":[]})",
    R"({"huge":1e400,"payment_history":[]})",
    // numbers so small that they round to zero: Qt refuses them, unless every digit is zero
    R"({"tiny":1e-400,"payment_history":[]})",
    "[8E-81222222222222222]",
    "[-2.4e-324, 2.5e-324, 0.0e-400, 0e-999]",
    R"([{"biller_id":1e-400,"biller_name":"W","biller_logo_url":"n","biller_category":"U","next_due":"N","billing_account_number":"","due_date_set":false}])",
    // bill profile
    R"([{"biller_id":17,"biller_name":"City Water","biller_logo_url":"no_media","biller_category":"Utilities","next_due":"2023-04-30","billing_account_number":"CW-1","due_date_set":true}])",
    R"([{"biller_id":17.5,"biller_name":"W","biller_logo_url":"n","biller_category":"U","next_due":"N","billing_account_number":"","due_date_set":true}])",
    R"([{"biller_id":9007199254740993,"biller_name":"W","biller_logo_url":"n","biller_category":"U","next_due":"N","billing_account_number":"","due_date_set":false}])",
    R"([{"biller_id":1e300,"biller_name":"W","biller_logo_url":"n","biller_category":"U","next_due":"N","billing_account_number":"","due_date_set":false}])",
    R"([{"biller_id":123456789012345678901234567890,"biller_name":"W","biller_logo_url":"n","biller_category":"U","next_due":"N","billing_account_number":"","due_date_set":false}])",
    R"([{"biller_id":"17","biller_name":"W","biller_logo_url":"n","biller_category":"U","next_due":"N","billing_account_number":"","due_date_set":true}])",
    R"([{"biller_id":17,"biller_name":"W","biller_logo_url":"n","biller_category":"U","next_due":"N","billing_account_number":""}])",
    R"([{"biller_id":17,"biller_name":"W","biller_logo_url":"n","biller_category":"U","next_due":"N","billing_account_number":"","due_date_set":"yes"}])",
    R"([{"biller_name":7,"due_date_set":1}])",
    R"([[],{}])",
    // catalogue
    R"([{"category_name":"Utilities","category_id":"1","category_billers":[{"biller_name":"W","biller_id":"4","logo_url":"no_media"}]}])",
    R"([{"category_name":"U","category_id":"1","category_billers":[{"biller_name":"W","biller_id":4,"logo_url":"n"}]}])",
    R"([{"category_name":"U","category_billers":[{"biller_name":"W"}]}])",
    R"([{"category_name":"U","category_id":"1","category_billers":[{"biller_name":"W","biller_id":"4","logo_url":"n"},"x"]}])",
    R"([{"category_name":"U","category_id":"1","category_billers":[{"x":1}],"category_billers":[]}])",
    R"([{"category_name":"U","category_id":"1","category_billers":null}])",
    // calendar
    R"([{"due_date":"2023-04-30","bill_name":[{"name":"City Water"}]},{"due_date":"2023-05-02T10:00:00-05:00","bill_name":[{"name":"A"},{"name":"B"}]}])",
    R"([{"due_date":"someday","bill_name":[]}])",
    R"([{"due_date":"2023-04-30","bill_name":[{"name":1}]}])",
    R"([{"due_date":"2023-04-30","bill_name":[{"nom":"A"}]}])",
    R"([{"bill_name":[{"name":"A"}]}])",
    R"([{"due_date":"2023-02-30","bill_name":[{"name":"A"}]}])",
    // neither
    "",
    " ",
    "null",
    "5",
    "\"text\"",
    "{}",
    "[]",
    "[",
    "{",
    "<html>",
    "[1,]",
    "{\"a\":1,}",
    "[01]",
    "[1 2]",
    "[\"\\x\"]",
    "[\"\\u12\"]",
    "[truex]",
    "[nul]",
    "[-]",
    "[1.]",
    "[.5]",
    "[1e]",
    "{\"a\" 1}",
    "{1:2}",
    "[]]",
    "[] []",
};

QList<QByteArray> corpus()
{
    QList<QByteArray> bodies;
    for (const char *body : kHandMade)
        bodies << QByteArray(body);
    QDir dir(QStringLiteral(FUZZ_CORPUS));
    for (const QString &folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir sub(dir.filePath(folder));
        for (const QString &name : sub.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile file(sub.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                bodies << file.readAll().trimmed();
        }
    }
    return bodies;
}

// Every body cut short, with one byte left out, or with one byte changed for one that matters to
// a JSON reader.
QList<QByteArray> mutations(const QByteArray &body)
{
    static const char replacements[] = {'"', '\\', '{', '}', '[', ']', ',', ':', '0', '-', 'e', 'x', ' ', '\x01'};
    QList<QByteArray> out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        out << body.left(i);
        out << body.left(i) + body.mid(i + 1);
        for (char c : replacements) {
            if (body.at(i) == c)
                continue;
            QByteArray changed = body;
            changed[i] = c;
            out << changed;
        }
    }
    out << body + "\xff" << QByteArray("\xff") + body;
    return out;
}

// The UTF-16 unit of a "\uXXXX" escape at `i`, or -1.
int escapedUnit(const QByteArray &body, qsizetype i)
{
    if (body.mid(i, 2) != "\\u")
        return -1;
    bool ok = false;
    const int unit = body.mid(i + 2, 4).toInt(&ok, 16);
    return ok && body.mid(i + 2, 4).size() == 4 ? unit : -1;
}

// What Qt's reader lets pass although JSON does not allow it, and simdjson refuses: a control
// character written as it is inside a string, an escape JSON does not have ("\a"), half of a
// surrogate pair, and a decimal point without a digit on each side (".5", "17.").
bool beyondJson(const QByteArray &body)
{
    bool inString = false;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body.at(i);
        if (c == '"')
            inString = !inString;
        if (inString && c >= 0 && c < 0x20)
            return true;
        const auto digit = [&body](qsizetype at) { return at >= 0 && at < body.size() && isdigit(body.at(at)); };
        if (!inString && c == '.' && (!digit(i - 1) || !digit(i + 1)))
            return true;
        if (c != '\\')
            continue;
        if (i + 1 < body.size() && !QByteArray("\"\\/bfnrtu").contains(body.at(i + 1)))
            return true;
        const int unit = escapedUnit(body, i);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const int low = escapedUnit(body, i + 6);
            if (low < 0xDC00 || low > 0xDFFF)
                return true;
            i += 6;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return true;
        }
        ++i;
    }
    return false;
}

} // namespace

class TestStreamedReaders : public QObject {
    Q_OBJECT

private slots:
    void sameOutcomeAsTheTreeReaders();
    void recordProblemsAreWordedAsBefore_data();
    void recordProblemsAreWordedAsBefore();
    void jsonThatQtTakesIsStreamed();
    void whatLiesAfterTheBodyIsNotRead();
    void sharedTextsAreOneString();
    void textsSideBySideBehaveAsTheirOwn();
    void manyRecordsReadInOrder();
    void aLongHistoryIsReadAsItArrives();
};

void TestStreamedReaders::sameOutcomeAsTheTreeReaders()
{
    const QList<ReaderPair> pairs = readerPairs();
    qsizetype compared = 0;
    for (const QByteArray &original : corpus()) {
        QList<QByteArray> bodies = mutations(original);
        bodies.prepend(original);
        for (const QByteArray &body : std::as_const(bodies)) {
            for (const ReaderPair &pair : pairs) {
                const QString streamed = pair.streamed(body);
                const QString tree = pair.tree(body);
                if (streamed != tree) {
                    QFAIL(qPrintable(QStringLiteral("%1 reader differs on %2\nstreamed: %3\ntree:     %4")
                                         .arg(QLatin1String(pair.name),
                                              QString::fromLatin1(body.toPercentEncoding("{}[]\":,_ ")), streamed,
                                              tree)));
                }
                ++compared;
            }
        }
    }
    QVERIFY(compared > 10000);
}

// Answers that are JSON never go to the tree reader, and their problems read as they always did.
void TestStreamedReaders::recordProblemsAreWordedAsBefore_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("words");

    QTest::newRow("history: key missing")
        << QByteArray(R"({"payment_history":[{"date_paid":"d"}]})") << 0 << R"(element 0: "paid_amount" is missing)";
    QTest::newRow("history: list missing") << QByteArray(R"({"history":[]})") << 0 << R"("payment_history" is missing)";
    QTest::newRow("history: second element not an object") << QByteArray(
        R"({"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t"},3]})")
                                                           << 0 << "element 1: expected an object";
    QTest::newRow("profile: id not whole")
        << QByteArray(R"([{"biller_id":1.5,"biller_name":"W","biller_logo_url":"n","biller_category":"U",)"
                      R"("next_due":"N","billing_account_number":"","due_date_set":true}])")
        << 1 << R"(element 0: "biller_id" is not an integer)";
    QTest::newRow("profile: first problem in key order, not in body order")
        << QByteArray(R"([{"due_date_set":1,"biller_name":7}])") << 1 << R"(element 0: "biller_id" is missing)";
    QTest::newRow("catalogue: biller inside a category")
        << QByteArray(
               R"([{"category_name":"U","category_id":"1","category_billers":[{"biller_name":"W","biller_id":4}]}])")
        << 2 << R"(element 0: "category_billers" element 0: "biller_id" is not a string)";
    QTest::newRow("catalogue: a key before a nested problem")
        << QByteArray(R"([{"category_billers":[5],"category_name":"U"}])") << 2
        << R"(element 0: "category_id" is missing)";
    QTest::newRow("calendar: name of the wrong type")
        << QByteArray(R"([{"due_date":"2023-04-30","bill_name":[{"name":null}]}])") << 3
        << R"(element 0: "bill_name" element 0: "name" is not a string)";
}

void TestStreamedReaders::recordProblemsAreWordedAsBefore()
{
    QFETCH(QByteArray, body);
    QFETCH(int, reader);
    QFETCH(QString, words);

    const int treeReadsBefore = JsonStream::treeReads();
    const QString streamed = readerPairs().at(reader).streamed(body);
    QCOMPARE(streamed, QStringLiteral("failed: ") + words);
    QCOMPARE(JsonStream::treeReads(), treeReadsBefore);
    QCOMPARE(readerPairs().at(reader).tree(body), streamed);
}

// The tree reader reads only what simdjson will not take: on every body of the corpus that Qt reads
// as JSON of the right kind, the streamed reader does the work.
void TestStreamedReaders::jsonThatQtTakesIsStreamed()
{
    QStringList treeRead;
    for (const QByteArray &original : corpus()) {
        QList<QByteArray> bodies = mutations(original);
        bodies.prepend(original);
        for (const QByteArray &body : std::as_const(bodies)) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(body, &error);
            if (error.error != QJsonParseError::NoError)
                continue;
            const int before = JsonStream::treeReads();
            if (document.isObject())
                (void)readPaymentHistory(body);
            else
                (void)readCalendarEntries(body);
            if (JsonStream::treeReads() != before && !beyondJson(body))
                treeRead << QString::fromLatin1(body.toPercentEncoding("{}[]\":,_ "));
        }
    }
    QVERIFY2(treeRead.isEmpty(), qPrintable(treeRead.join(QLatin1Char('\n'))));
}

// A body is read where it lies when the bytes after it are allocated (as a collected reply's are),
// and copied otherwise; either way what follows its last byte never counts. The bytes after each
// body here continue it as JSON would, and the body also comes with room taken off its front.
void TestStreamedReaders::whatLiesAfterTheBodyIsNotRead()
{
    const QByteArray continuation = QByteArray(R"(9e9"\\u12,{"payment_history":[]}]} )").repeated(8);
    const QList<ReaderPair> pairs = readerPairs();
    for (const char *text : kHandMade) {
        const QByteArray body(text);
        QByteArray followed = body + continuation;
        followed.truncate(body.size());
        QByteArray shifted = "[[[[" + body;
        shifted.remove(0, 4);
        for (const ReaderPair &pair : pairs) {
            // The same outcome, and by the same reader: a body that streams still streams.
            const auto readWith = [&pair](const QByteArray &bytes) {
                const int before = JsonStream::treeReads();
                const QString outcome = pair.streamed(bytes);
                return outcome + (JsonStream::treeReads() == before ? " (streamed)" : " (tree)");
            };
            const QString expected = readWith(QByteArray(body.constData(), body.size()));
            QCOMPARE(readWith(followed), expected);
            QCOMPARE(readWith(shifted), expected);
        }
    }
}

// A biller's name that comes back on every payment is held once, as is a day shared by payments.
void TestStreamedReaders::sharedTextsAreOneString()
{
    const QByteArray body = R"({"payment_history":[)"
                            R"({"date_paid":"d1","paid_amount":"1","biller":"City Water","transaction_id":"a"},)"
                            R"({"date_paid":"d1","paid_amount":"2","biller":"Gas","transaction_id":"b"},)"
                            R"({"date_paid":"d2","paid_amount":"2","biller":"City Water","transaction_id":"c"}]})";
    const auto history = readPaymentHistory(body);
    QVERIFY(history.isDone());
    QCOMPARE(history.value().size(), 3);
    QCOMPARE(history.value().at(0).biller, QStringLiteral("City Water"));
    QCOMPARE(history.value().at(0).biller.constData(), history.value().at(2).biller.constData());
    QCOMPARE(history.value().at(0).date_paid.constData(), history.value().at(1).date_paid.constData());
    QCOMPARE(history.value().at(2).date_paid, QStringLiteral("d2"));
}

// Ids and amounts are written side by side into shared blocks. Each must still read, compare,
// change and outlive the reading exactly as a text of its own would.
void TestStreamedReaders::textsSideBySideBehaveAsTheirOwn()
{
    const QByteArray longText(300, 'x');
    const std::string_view samples[] = {"ch_48d0db3df2fcfbad46099708", "121.20", "", "Z\xC3\xBCrich",
                                        longText.constData(),          "0"};
    QList<QString> texts;
    {
        JsonStream::TextArena arena;
        for (int round = 0; round < 3000; ++round) // several blocks' worth
            for (const std::string_view sample : samples)
                texts.append(arena.text(sample));
        // Two short ASCII texts read one after another lie side by side, each followed by a null.
        QCOMPARE(texts.at(1).constData(), texts.at(0).constData() + texts.at(0).size() + 1);
    } // the reading is over: the texts hold their blocks
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const std::string_view sample = samples[i % std::size(samples)];
        const QString expected = QString::fromUtf8(sample.data(), qsizetype(sample.size()));
        QCOMPARE(texts.at(i), expected);
        QCOMPARE(texts.at(i).isNull(), expected.isNull());
        QCOMPARE(QStringView(texts.at(i).utf16()), QStringView(expected)); // ends in a null
    }
    // Changing a text leaves its neighbours as they were, also once it is the last one left.
    texts[0].append(QStringLiteral("-refund"));
    QCOMPARE(texts.at(0), QStringLiteral("ch_48d0db3df2fcfbad46099708-refund"));
    QCOMPARE(texts.at(1), QStringLiteral("121.20"));
    QString last = texts.at(7);
    texts.clear();
    last.append(QString(40, QLatin1Char('9')));
    QCOMPARE(last, QStringLiteral("121.20") + QString(40, QLatin1Char('9')));
}

void TestStreamedReaders::manyRecordsReadInOrder()
{
    QByteArray body = R"({"payment_history":[)";
    constexpr int kCount = 5000;
    for (int i = 0; i < kCount; ++i) {
        body += QStringLiteral(
                    R"(%1{"date_paid":"2023-01-01","paid_amount":"%2.00","biller":"B%3","transaction_id":"t%2"})")
                    .arg(i ? QStringLiteral(",") : QString())
                    .arg(i)
                    .arg(i % 7)
                    .toUtf8();
    }
    body += "]}";
    const int treeReadsBefore = JsonStream::treeReads();
    const auto history = readPaymentHistory(body);
    QCOMPARE(JsonStream::treeReads(), treeReadsBefore);
    QVERIFY(history.isDone());
    QCOMPARE(history.value().size(), kCount);
    QCOMPARE(history.value().at(4321).transaction_id, QStringLiteral("t4321"));
    QCOMPARE(history.value().at(4321).biller, QStringLiteral("B2"));
}

// Most of a long history has been read by the time its last byte comes, and the whole of it reads
// as the whole-body reader reads it.
void TestStreamedReaders::aLongHistoryIsReadAsItArrives()
{
    QByteArray body = R"({"payment_history":[)";
    constexpr int kCount = 20000;
    for (int i = 0; i < kCount; ++i) {
        body += QStringLiteral(
                    R"(%1{"date_paid":"2023-01-%2","paid_amount":"%3.50","biller":"B%4","transaction_id":"t%3"})")
                    .arg(i ? QStringLiteral(",") : QString())
                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                    .arg(i)
                    .arg(i % 7)
                    .toUtf8();
    }
    body += "]}";
    QVERIFY(body.size() > 4 * JsonStream::ListFeedBase::kRunBytes);

    const int treeReadsBefore = JsonStream::treeReads();
    PaymentHistoryFeed feed;
    constexpr qsizetype kPiece = 16 * 1024;
    for (qsizetype arrived = kPiece; arrived < body.size(); arrived += kPiece)
        feed.feed(QByteArrayView(body).first(arrived), body.size());
    QTRY_VERIFY(feed.paymentsRead() > 0);
    const auto fed = feed.finish(body);
    QCOMPARE(JsonStream::treeReads(), treeReadsBefore);
    QVERIFY(fed.isDone());
    QCOMPARE(describe<PaymentHistory>(fed, payment), describe<PaymentHistory>(readPaymentHistory(body), payment));
}

QTEST_GUILESS_MAIN(TestStreamedReaders)
#include "tst_streamed_readers.moc"
