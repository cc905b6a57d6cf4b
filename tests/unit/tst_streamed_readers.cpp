// The readers of the four large answers (history, bill profile, catalogue, calendar): what each
// makes of answers that read, of answers that break one rule, and of bodies that are not JSON;
// and, over the fuzzers' corpus and every truncation and one-byte change of it, that a body is
// never read past its last byte.
#include "core/json_stream.h"
#include "models/billers.h"
#include "models/category.h"
#include "models/due_dates.h"
#include "models/payment_history.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

namespace {

// One result as text, so that a reader's outcome compares whole (and a difference prints).
template <typename Record>
QString describe(const AsyncResult<QList<Record>> &result, const std::function<QString(const Record &)> &record)
{
    // The error is tested before the value is touched. The "failed: " put in front here is also
    // the start of kNotJson, so the two have to change together.
    if (result.isFailed())
        return QStringLiteral("failed: ") + result.error();
    // An empty list gives an empty text, which is why the rows for an empty history expect "".
    QStringList lines;
    for (const Record &one : result.value())
        lines << record(one);
    return lines.join(QLatin1Char('\n'));
}

// Fields are not escaped, so a '|' inside a value would look like a field border in the compared
// text.
QString join(const QStringList &fields)
{
    return fields.join(QLatin1Char('|'));
}

QString payment(const PaymentHistory &p)
{
    return join({p.date_paid, p.paid_amount, p.biller, p.transaction_id});
}

// The record's text holds six fields and no due_date_set. Rows about that flag can therefore show
// its effect only through a failure.
QString profileEntry(const BillerRecord &b)
{
    return join({QString::number(b.biller_id), b.biller_name, b.biller_logo_url, b.biller_category, b.next_due,
                 b.billing_account_number});
}

QString category(const Category &c)
{
    QStringList billers;
    for (const Billers &b : c.category_billers)
        billers << join({b.biller_name, b.biller_id, b.logo_url});
    return join({c.category_name, c.category_id}) + QStringLiteral(": ") + billers.join(QStringLiteral(", "));
}

// Both the text as received and the date parsed from it are shown, so a row checks the two at
// once: "2023-05-02T10:00:00-05:00" comes with 2023-05-02. An invalid date prints as nothing.
QString calendarEntry(const DueDay &e)
{
    QStringList names;
    for (const BillerNames &name : e.bill_name)
        names << name.name;
    return join({e.due_date_text, e.due_date.toString(Qt::ISODate)}) + QStringLiteral(": ")
           + names.join(QStringLiteral(", "));
}

enum class Reader { History, Profile, Catalogue, Calendar };

using Describe = std::function<QString(const QByteArray &)>;

// Hides the four record types behind one signature, bytes in and text out, so that a data row or a
// loop can pick a reader at run time.
Describe readerOf(Reader reader)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when Reader grows.
    switch (reader) {
    case Reader::History:
        return [](const QByteArray &b) { return describe<PaymentHistory>(readPaymentHistory(b), payment); };
    case Reader::Profile:
        return [](const QByteArray &b) { return describe<BillerRecord>(readBillerProfile(b), profileEntry); };
    case Reader::Catalogue:
        return [](const QByteArray &b) { return describe<Category>(readCategories(b), category); };
    case Reader::Calendar:
        return [](const QByteArray &b) { return describe<DueDay>(readCalendarEntries(b), calendarEntry); };
    }
    // Reached only with a value outside the enumerators. The result is an empty std::function, and
    // calling it throws std::bad_function_call.
    return {};
}

// Kept by hand next to the enum: a reader added there but not here is skipped by the tests that
// loop over all readers.
constexpr Reader kReaders[] = {Reader::History, Reader::Profile, Reader::Catalogue, Reader::Calendar};

// Tells a body refused as JSON from one that is JSON but breaks a record rule, whose text goes on
// differently, as in "failed: element 0: ...".
const QString kNotJson = QStringLiteral("failed: not JSON: ");

// Reads the *.json files exactly one folder below FUZZ_CORPUS, which the build has to define as a
// string literal. A missing directory gives an empty list and no error here;
// whatLiesAfterTheBodyIsNotRead notices it by its count.
QList<QByteArray> corpus()
{
    QList<QByteArray> bodies;
    QDir dir(QStringLiteral(FUZZ_CORPUS));
    for (const QString &folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir sub(dir.filePath(folder));
        for (const QString &name : sub.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile file(sub.filePath(name));
            // A file that cannot be opened is skipped. Trimming the others makes the last byte
            // part of the JSON itself, so that cutting a body short cuts into the JSON and not
            // into a closing line feed.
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
    // A list of single characters and not a string literal, so no terminating NUL is among the
    // replacements.
    static const char replacements[] = {'"', '\\', '{', '}', '[', ']', ',', ':', '0', '-', 'e', 'x', ' ', '\x01'};
    QList<QByteArray> out;
    // For the two bytes "[]" this gives 2 cuts, 2 omissions and 2 times 13 changes, as each byte
    // is itself one of the 14 replacements. With the two bodies added after the loop that makes
    // 32. The cut at i = 0 is the empty body.
    for (qsizetype i = 0; i < body.size(); ++i) {
        out << body.left(i);
        out << body.left(i) + body.mid(i + 1);
        for (char c : replacements) {
            // Putting the same byte back would only repeat the original body.
            if (body.at(i) == c)
                continue;
            QByteArray changed = body;
            changed[i] = c;
            out << changed;
        }
    }
    // 0xFF occurs nowhere in valid UTF-8, so these two bodies test a bad byte at the very end and
    // at the very start.
    out << body + "\xff" << QByteArray("\xff") + body;
    return out;
}

} // namespace

// The macro has to stand at global scope, after the enum and outside the unnamed namespace.
// Without the metatype, addColumn and QFETCH could not carry a Reader.
Q_DECLARE_METATYPE(Reader)

class TestStreamedReaders : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds a test's rows by name: the slot called like the test with _data added runs
    // first and fills the table.
    void answersRead_data();
    void answersRead();
    void bodiesThatAreNotJsonAreUnreadable_data();
    void bodiesThatAreNotJsonAreUnreadable();
    void whatLiesAfterTheBodyIsNotRead();
    void onlyJsonCountsAsJson();
    void sharedTextsAreOneString();
    void manyRecordsReadInOrder();
};

// Answers that are JSON: the records, or the first problem in the words the log shows.
void TestStreamedReaders::answersRead_data()
{
    // The order of the columns is the order in which the row helper streams its values, and QFETCH
    // looks them up by these names.
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("outcome");

    // The body is taken as a C string and ends at its first NUL, so a row added through this
    // helper cannot contain one.
    const auto row = [](const char *name, Reader reader, const char *body, const QString &outcome) {
        QTest::newRow(name) << reader << QByteArray(body) << outcome;
    };
    // history
    row("history", Reader::History,
        R"({"payment_history":[{"date_paid":"2023-04-10","paid_amount":"1234567.89","biller":"Sky","transaction_id":"a","more":[[{}]]},)"
        R"({"date_paid":"2023-04-09","paid_amount":"0.10","biller":"Sky","transaction_id":"b"}]})",
        "2023-04-10|1234567.89|Sky|a\n2023-04-09|0.10|Sky|b");
    row("history: empty", Reader::History, R"({"payment_history":[]})", "");
    row("history: key missing", Reader::History,
        R"({"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b"}]})",
        R"(failed: element 0: "transaction_id" is missing)");
    // A null is a wrong type here. It is neither read as an empty text nor reported as a missing
    // key.
    row("history: null text", Reader::History,
        R"({"payment_history":[{"date_paid":null,"paid_amount":"1","biller":"b","transaction_id":"t"}]})",
        R"(failed: element 0: "date_paid" is not a string)");
    row("history: amount as a number", Reader::History,
        R"({"payment_history":[{"date_paid":"d","paid_amount":1.1,"biller":"b","transaction_id":"t"}]})",
        R"(failed: element 0: "paid_amount" is not a string)");
    // The first element is good, yet the outcome is only the failure: a list is returned whole or
    // not at all.
    row("history: second element not an object", Reader::History,
        R"({"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t"},7]})",
        "failed: element 1: expected an object");
    row("history: list an object", Reader::History, R"({"payment_history":{"date_paid":"d"}})",
        R"(failed: "payment_history" is not a array)");
    row("history: list missing", Reader::History, R"({"history":[]})", R"(failed: "payment_history" is missing)");
    row("history: root an array", Reader::History, "[]", "failed: expected a JSON object");
    // The first list holds a record without any of the needed keys. Its problem must be dropped
    // once the second list replaces it, so a reader cannot fail at the first problem it meets.
    row("history: a key given twice counts with its last value", Reader::History,
        R"({"payment_history":[{"x":1}],"payment_history":[{"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t"}]})",
        "d|1|b|t");
    row("history: escapes", Reader::History,
        R"({"payment_history":[{"date\u005fpaid":"d\u00e9\ud83d\ude00","paid_amount":"1","biller":"b\n\"q\"","transaction_id":"t"}]})",
        QStringLiteral("d\u00e9\U0001F600|1|b\n\"q\"|t"));
    // One control arrives as a JSON escape and the other as its raw UTF-8 bytes, e2 81 a6 for
    // U+2066. Both have to go, so the filtering must see the decoded text. The literal is not a
    // raw one because it needs those bytes.
    row("history: bidirectional controls left out", Reader::History,
        "{\"payment_history\":[{\"date_paid\":\"d\",\"paid_amount\":\"1\",\"biller\":\"Sky\\u202e evil\","
        "\"transaction_id\":\"t\xe2\x81\xa6\"}]}",
        "d|1|Sky evil|t");
    row("history: a byte order mark before the body", Reader::History, "\xEF\xBB\xBF{\"payment_history\":[]}", "");
    // Too many digits, or a value too small for a double, does not make a body unreadable. A value
    // too large does, as the 1e400 row of the other table shows.
    row("history: numbers past a double's digits in an unread key", Reader::History,
        R"({"big":123456789012345678901234567890,"tiny":1e-400,"payment_history":[]})", "");

    // bill profile
    row("profile", Reader::Profile,
        R"([{"biller_id":17,"biller_name":" City Water ","biller_logo_url":"no_media","biller_category":"Utilities","next_due":"2023-04-30","billing_account_number":"","due_date_set":true,"extra":null}])",
        "17| City Water |no_media|Utilities|2023-04-30|");
    row("profile: id as text", Reader::Profile,
        R"([{"biller_id":"17","biller_name":"W","biller_logo_url":"n","biller_category":"U","next_due":"N","billing_account_number":"","due_date_set":true}])",
        R"(failed: element 0: "biller_id" is not a number)");
    // All four are valid JSON numbers, so the failure is about the record and not about the JSON.
    // 17.5 has a fraction; 9007199254740994 is 2^53 + 2, above the range in which a double holds
    // each whole number; the last two are far larger still.
    for (const char *id : {"17.5", "9007199254740994", "1e300", "123456789012345678901234567890"}) {
        const QByteArray body =
            QByteArray(R"([{"biller_id":)") + id
            + R"(,"biller_name":"W","biller_logo_url":"n","biller_category":"U","next_due":"N","billing_account_number":"","due_date_set":false}])";
        QTest::addRow("profile: id %s not a whole number a double holds", id)
            << Reader::Profile << body << R"(failed: element 0: "biller_id" is not an integer)";
    }
    // The flag is required and its type checked although it does not show in the record's text, so
    // an answer without it fails.
    row("profile: the unused flag missing", Reader::Profile,
        R"([{"biller_id":17,"biller_name":"W","biller_logo_url":"n","biller_category":"U","next_due":"N","billing_account_number":""}])",
        R"(failed: element 0: "due_date_set" is missing)");
    row("profile: the unused flag as text", Reader::Profile,
        R"([{"biller_id":17,"biller_name":"W","biller_logo_url":"n","biller_category":"U","next_due":"N","billing_account_number":"","due_date_set":"yes"}])",
        R"(failed: element 0: "due_date_set" is not a boolean)");
    // In the body the first two problems are the flag given as a number and the name given as a
    // number. The missing biller_id is reported all the same, because the keys are judged in the
    // reader's order once the object has been read.
    row("profile: first problem in key order, not in body order", Reader::Profile,
        R"([{"due_date_set":1,"biller_name":7}])", R"(failed: element 0: "biller_id" is missing)");
    // Both elements are wrong, and only the lower index is reported.
    row("profile: one bad entry fails the list", Reader::Profile, R"([[],{}])",
        "failed: element 0: expected an object");
    row("profile: root an object", Reader::Profile, R"({"biller_id":17})", "failed: expected a JSON array");

    // catalogue
    row("catalogue", Reader::Catalogue,
        R"([{"category_name":"Power & Gas","category_id":"3","category_billers":[{"biller_name":"Volt","biller_id":"12","logo_url":"https://x.test/12.png"},{"biller_name":"Ohm","biller_id":"13","logo_url":"no_media"}]}])",
        "Power & Gas|3: Volt|12|https://x.test/12.png, Ohm|13|no_media");
    // The first biller is good and the second has its id as a number. The message therefore
    // carries two indexes, the category's (0) and the biller's within it (1).
    row("catalogue: a biller's id as a number", Reader::Catalogue,
        R"([{"category_name":"U","category_id":"1","category_billers":[{"biller_name":"W","biller_id":"4","logo_url":"n"},{"biller_name":"W","biller_id":4,"logo_url":"n"}]}])",
        R"(failed: element 0: "category_billers" element 1: "biller_id" is not a string)");
    row("catalogue: a category's id as a number", Reader::Catalogue,
        R"([{"category_name":"W","category_id":2,"category_billers":[]}])",
        R"(failed: element 0: "category_id" is not a string)");
    row("catalogue: billers null", Reader::Catalogue,
        R"([{"category_name":"W","category_id":"2","category_billers":null}])",
        R"(failed: element 0: "category_billers" is not a array)");
    // The bad biller is met first, but category_id ranks before category_billers. The nested
    // problem has to wait until the keys ahead of it are known to be present.
    row("catalogue: a key before a nested problem", Reader::Catalogue,
        R"([{"category_billers":[5],"category_name":"U"}])", R"(failed: element 0: "category_id" is missing)");
    row("catalogue: a biller without its logo", Reader::Catalogue,
        R"([{"category_name":"W","category_id":"2","category_billers":[{"biller_name":"A","biller_id":"5"}]}])",
        R"(failed: element 0: "category_billers" element 0: "logo_url" is missing)");

    // calendar
    row("calendar", Reader::Calendar,
        R"([{"due_date":"2023-04-30","bill_name":[{"name":" Water Works ","extra":1},{"name":""}],"ignored":null},)"
        R"({"due_date":"2023-05-02T10:00:00-05:00","bill_name":[{"name":"A"}]}])",
        "2023-04-30|2023-04-30:  Water Works , \n2023-05-02T10:00:00-05:00|2023-05-02: A");
    // The date's text is kept and its parsing cannot fail the record. The outcome "soon|: " is the
    // text, an empty parsed date and an empty list of names.
    row("calendar: a date that is not one still reads", Reader::Calendar, R"([{"due_date":"soon","bill_name":[]}])",
        "soon|: ");
    row("calendar: no due date", Reader::Calendar, R"([{"bill_name":[]}])",
        R"(failed: element 0: "due_date" is missing)");
    row("calendar: due date a number", Reader::Calendar, R"([{"due_date":20230430,"bill_name":[]}])",
        R"(failed: element 0: "due_date" is not a string)");
    row("calendar: names an object", Reader::Calendar, R"([{"due_date":"2023-04-30","bill_name":{"name":"A"}}])",
        R"(failed: element 0: "bill_name" is not a array)");
    row("calendar: a name not an object", Reader::Calendar, R"([{"due_date":"2023-04-30","bill_name":["A"]}])",
        R"(failed: element 0: "bill_name" element 0: expected an object)");
    row("calendar: due date null", Reader::Calendar, R"([{"due_date":null,"bill_name":[]}])",
        R"(failed: element 0: "due_date" is not a string)");
    row("calendar: no names", Reader::Calendar, R"([{"due_date":"2023-04-30"}])",
        R"(failed: element 0: "bill_name" is missing)");
    row("calendar: a name without its key", Reader::Calendar,
        R"([{"due_date":"2023-04-30","bill_name":[{"title":"A"}]}])",
        R"(failed: element 0: "bill_name" element 0: "name" is missing)");
    row("calendar: a name of the wrong type", Reader::Calendar,
        R"([{"due_date":"2023-04-30","bill_name":[{"name":null}]}])",
        R"(failed: element 0: "bill_name" element 0: "name" is not a string)");
}

// Runs once for each row. Comparing one text covers the values, their order, the number of records
// and the wording of a failure together.
void TestStreamedReaders::answersRead()
{
    QFETCH(Reader, reader);
    QFETCH(QByteArray, body);
    QFETCH(QString, outcome);
    QCOMPARE(readerOf(reader)(body), outcome);
}

// Bodies that are not JSON as simdjson reads it: every reader refuses them as unreadable, also
// when a record problem comes first, and also where a lenient reader would take them (a raw
// control character in a text, a lone surrogate, a number past a double's range).
void TestStreamedReaders::bodiesThatAreNotJsonAreUnreadable_data()
{
    // There is no reader column, since each body goes through all four readers.
    QTest::addColumn<QByteArray>("body");
    const QByteArray payment = R"({"date_paid":"d","paid_amount":"1","biller":"b","transaction_id":"t"})";
    // Puts the given bytes after a good payment, as the second element. With nothing given, the
    // list ends in the comma, which is how the row "a comma too many" gets its body.
    const auto history = [&payment](const QByteArray &inside) {
        return QByteArray(R"({"payment_history":[)") + payment + "," + inside + "]}";
    };
    // An ordinary literal, so that a real tab byte lands in the text. In a raw literal \t would
    // stay two characters, which is a valid JSON escape.
    QTest::newRow("raw tab in a text") << history("{\"date_paid\":\"tab\there\"}");
    QTest::newRow("raw line feed in a text") << QByteArray("{\"payment_history\":[],\"note\":\"a\nb\"}");
    QTest::newRow("raw control character in an unread key") << QByteArray("[{\"x\":\"\x01\"}]");
    // Here the literal is raw, so the backslash reaches the JSON reader and the surrogate is an
    // escape to be decoded, not bytes in the body.
    QTest::newRow("lone surrogate") << history(R"({"date_paid":"\ud800"})");
    QTest::newRow("escape JSON does not have") << history(R"({"date_paid":"\a"})");
    QTest::newRow("not UTF-8") << history("{\"date_paid\":\"\xff\"}");
    // No reader asks for the key "huge", and the body is still refused: values that are passed
    // over are checked as JSON too.
    QTest::newRow("number past a double") << QByteArray(R"({"huge":1e400,"payment_history":[]})");
    QTest::newRow("decimal point without digits") << QByteArray("[.5]");
    // The number given for date_paid is a record problem met before the broken "tru". A reader has
    // to go on to the end of the body before it may report the record.
    QTest::newRow("record problem, then not JSON") << QByteArray(R"({"payment_history":[{"date_paid":1},{"x":tru}]})");
    QTest::newRow("content after the root") << QByteArray(R"({"payment_history":[{"date_paid":1}]} x)");
    QTest::newRow("a comma too many") << history("");
    QTest::newRow("two commas") << QByteArray(R"([{"a":1},,{"b":2}])");
    for (const char *body : {"", " ", "[", "{", "<html>", "[1,]", "{\"a\":1,}", "[01]", "[1 2]", "[\"\\u12\"]",
                             "[truex]", "[nul]", "[-]", "[1.]", "[1e]", "{\"a\" 1}", "{1:2}", "[]]", "[] []"})
        QTest::addRow("'%s'", body) << QByteArray(body);
    // The brackets balance, so the depth, one more than kMaxJsonDepth, is the only reason to
    // refuse this body.
    QTest::newRow("nested deeper than the limit")
        << QByteArray(kMaxJsonDepth + 1, '[') + QByteArray(kMaxJsonDepth + 1, ']');
}

// A body such as "[.5]" also has the wrong root for the history reader. Expecting kNotJson from
// each reader shows that broken JSON takes precedence over a wrong shape.
void TestStreamedReaders::bodiesThatAreNotJsonAreUnreadable()
{
    QFETCH(QByteArray, body);
    for (const Reader reader : kReaders) {
        const QString outcome = readerOf(reader)(body);
        QVERIFY2(outcome.startsWith(kNotJson), qPrintable(outcome));
    }
}

// What follows a body's last byte never counts, even when those bytes are allocated. The bytes
// after each body here continue it as JSON would, and the body also comes with room taken off its
// front. Over the corpus and every one-byte change of it, no reader crashes, and all three
// readings agree.
void TestStreamedReaders::whatLiesAfterTheBodyIsNotRead()
{
    // Begins with characters that could carry on a number or close a text. A body cut after "12",
    // for example, would change its value or validity if a reader ran on into "9e9".
    const QByteArray continuation = QByteArray(R"(9e9"\\u12,{"payment_history":[]}]} )").repeated(8);
    qsizetype read = 0;
    for (const QByteArray &original : corpus()) {
        QList<QByteArray> bodies = mutations(original);
        bodies.prepend(original);
        for (const QByteArray &body : std::as_const(bodies)) {
            // Truncating shortens the size but leaves the allocation as it is, so most of the
            // continuation stays in memory just behind the body.
            QByteArray followed = body + continuation;
            followed.truncate(body.size());
            QByteArray shifted = "[[[[" + body;
            shifted.remove(0, 4);
            for (const Reader reader : kReaders) {
                const Describe readBody = readerOf(reader);
                // Copies the bytes into an array of their own, so that the reading the others are
                // compared with shares no memory with them.
                const QString expected = readBody(QByteArray(body.constData(), body.size()));
                if (readBody(followed) != expected || readBody(shifted) != expected)
                    QFAIL(
                        qPrintable(QStringLiteral("differs on %1").arg(QString::fromLatin1(body.toPercentEncoding()))));
                ++read;
            }
        }
    }
    // With an empty or missing corpus the loops above would do nothing and the test would pass.
    // Each body counts four times, once per reader, so this asks for more than 2500 bodies.
    QVERIFY(read > 10000);
}

// The add of a biller counts when its answer is JSON of any shape, and only then.
void TestStreamedReaders::onlyJsonCountsAsJson()
{
    // A bare number, text or null is enough as a root, and spaces or a byte order mark around the
    // value do no harm.
    for (const char *json : {"[]", "{}", "5", "null", "\"text\"", " [1, {\"a\": [true]}] ", "\xEF\xBB\xBF[]"})
        QVERIFY2(JsonStream::isJson(json), json);
    for (const char *notJson : {"", "[", "5 5", "nul", "[\"\t\"]", "\"a\" x", "{\"a\":1e400}", "<html>"})
        QVERIFY2(!JsonStream::isJson(notJson), notJson);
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
    // Compares the addresses of the characters, not the characters: two equal copies would pass a
    // comparison of texts but fail here.
    QCOMPARE(history.value().at(0).biller.constData(), history.value().at(2).biller.constData());
    QCOMPARE(history.value().at(0).date_paid.constData(), history.value().at(1).date_paid.constData());
    // The sharing must not go too far, so a different day in the third payment still has to read
    // as its own value.
    QCOMPARE(history.value().at(2).date_paid, QStringLiteral("d2"));
}

void TestStreamedReaders::manyRecordsReadInOrder()
{
    QByteArray body = R"({"payment_history":[)";
    constexpr int kCount = 5000;
    // Each arg() call fills the lowest placeholder left: first the comma, absent for the first
    // record, then i in both places marked %2, then i % 7. Record 4321 gets the biller B2, since
    // 4321 = 7 * 617 + 2.
    for (int i = 0; i < kCount; ++i) {
        body += QStringLiteral(
                    R"(%1{"date_paid":"2023-01-01","paid_amount":"%2.00","biller":"B%3","transaction_id":"t%2"})")
                    .arg(i ? QStringLiteral(",") : QString())
                    .arg(i)
                    .arg(i % 7)
                    .toUtf8();
    }
    body += "]}";
    const auto history = readPaymentHistory(body);
    QVERIFY(history.isDone());
    QCOMPARE(history.value().size(), kCount);
    // A record deep in the list shows whether the order holds. Its id carries its own index, so a
    // lost or doubled record before it would shift the match.
    QCOMPARE(history.value().at(4321).transaction_id, QStringLiteral("t4321"));
    QCOMPARE(history.value().at(4321).biller, QStringLiteral("B2"));
}

// The readers need no window system, so the test runs with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestStreamedReaders)
#include "tst_streamed_readers.moc"
