/*
 * Checks that JSON answers about billers are either read whole or refused with a message naming
 * the offending key. Fixture text becomes a JSON object, is varied one key at a time, and is
 * turned back into bytes before the list readers see it, so their own parsing is exercised too.
 * Payment details and the small answer records are read straight from objects, and the last table
 * runs complete service replies through the one-record reader. The only shared data is one
 * constant fixture text, so the tests can run in any order.
 */
#include "core/failure_words.h"
#include "core/record_reader.h"
#include "core/reply_reading.h"
#include "models/biller_details.h"
#include "models/billers.h"
#include "models/category.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Fixtures are written with single quotes, which read more easily inside C++ strings.
QJsonObject object(const char *json)
{
    // The replacement touches every single quote, so a fixture value cannot hold an apostrophe.
    // Text that does not parse yields an empty object here, so a typing mistake in a fixture shows
    // up as a missing key and not as a parse error.
    return QJsonDocument::fromJson(QByteArray(json).replace('\'', '"')).object();
}

// The padded name, "no_media", "Not Set" and the empty account are all valid texts that must come
// through unchanged. The null under 'extra' shows that a key the reader does not know cannot fail
// the entry.
const char *goodProfileEntry =
    "{'biller_id': 17, 'biller_name': ' City Water ', 'biller_logo_url': 'no_media',"
    " 'biller_category': 'Water', 'next_due': 'Not Set', 'billing_account_number': '', 'due_date_set': false,"
    " 'extra': null}";

// The profile entry above with one key replaced (or removed when `value` is undefined).
QJsonObject profileEntryWith(const QString &key, const QJsonValue &value)
{
    // Parsed afresh on each call, so a change made for one row never reaches another.
    QJsonObject entry = object(goodProfileEntry);
    // Undefined stands for "no such key", whereas a null value is inserted and leaves the key
    // present; the strictness table needs both cases.
    if (value.isUndefined())
        entry.remove(key);
    else
        entry.insert(key, value);
    return entry;
}

// The bill profile's and the catalogue's answers holding `elements`, read as the client reads them.
AsyncResult<QList<BillerRecord>> readProfile(const QJsonArray &elements)
{
    // Going through bytes means the reader meets numbers and texts exactly as JSON spells them,
    // such as 17 against "17".
    return readBillerProfile(QJsonDocument(elements).toJson());
}
AsyncResult<QList<Category>> readCatalogue(const QJsonArray &elements)
{
    return readCategories(QJsonDocument(elements).toJson());
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data"; a failed
// check leaves only the current row.
class tst_biller_records : public QObject {
    Q_OBJECT
private slots:
    void profileEntryKeepsTextsAsReceivedAndIgnoresOtherKeys()
    {
        const auto read = readProfile({object(goodProfileEntry)});
        // Checked before value() is used, because a failed result has no record to look at; the
        // reader's own message is printed on failure.
        QVERIFY2(read.isDone(), qPrintable(read.error()));
        const BillerRecord &b = read.value().constFirst();
        QCOMPARE(b.biller_id, 17);
        // Both outer spaces must survive: 12 characters in, 12 out.
        QCOMPARE(b.biller_name, QString(" City Water "));
        QCOMPARE(b.biller_logo_url, QString("no_media"));
        QCOMPARE(b.next_due, QString("Not Set"));
        QCOMPARE(b.billing_account_number, QString(""));
    }

    // Each row spoils exactly one key of an otherwise good entry, so a failure can only come from
    // that key.
    void profileEntryIsReadStrictly_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("id as text") << "biller_id" << QJsonValue("17");
        // A JSON number, but not a whole one: it must be refused and not cut down to 17.
        QTest::newRow("id with a fraction") << "biller_id" << QJsonValue(17.5);
        // Null with the key present must not pass for an empty text.
        QTest::newRow("name null") << "biller_name" << QJsonValue(QJsonValue::Null);
        QTest::newRow("logo missing") << "biller_logo_url" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("category as number") << "biller_category" << QJsonValue(3);
        QTest::newRow("due date as bool") << "next_due" << QJsonValue(false);
        QTest::newRow("account missing") << "billing_account_number" << QJsonValue(QJsonValue::Undefined);
        // The flag has to be there and be a boolean, even though no record field is compared with
        // it.
        QTest::newRow("unused flag missing") << "due_date_set" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("unused flag as text") << "due_date_set" << QJsonValue("false");
    }
    void profileEntryIsReadStrictly()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        const auto read = readProfile({profileEntryWith(key, value)});
        QVERIFY(read.isFailed());
        // The key is looked for with its double quotes, so a longer key that merely contains the
        // name does not satisfy the check.
        QVERIFY2(read.error().contains('"' + key + '"'), qPrintable(read.error()));
    }

    void oneBadEntryFailsTheWholeList()
    {
        // The bad entry sits between two good ones, and "element 1" in the message shows that
        // elements are counted from 0.
        QJsonArray list{object(goodProfileEntry), profileEntryWith("biller_id", "18"), object(goodProfileEntry)};
        const auto read = readProfile(list);
        QVERIFY(read.isFailed());
        QVERIFY2(read.error().contains("element 1") && read.error().contains("\"biller_id\""),
                 qPrintable(read.error()));
        QVERIFY(readProfile({object(goodProfileEntry), 5}).isFailed());
    }

    void catalogueRecordsAreStrictEvenWhenNested()
    {
        // The catalogue's identifiers are texts: a number there fails the category that holds it.
        const auto numberId = readCatalogue(
            {object("{'category_name': 'Water', 'category_id': '2',"
                    " 'category_billers': [{'biller_name': 'A', 'biller_id': '5', 'logo_url': 'no_media'},"
                    " {'biller_name': 'B', 'biller_id': 6, 'logo_url': 'no_media'}]}")});
        // The category itself is element 0, so "element 1" can only point at biller B inside it:
        // the message leads to the nested record.
        QVERIFY(numberId.isFailed());
        QVERIFY2(numberId.error().contains("element 1") && numberId.error().contains("\"biller_id\""),
                 qPrintable(numberId.error()));
        QVERIFY(readCatalogue({object("{'category_name': 'W', 'category_id': 2, 'category_billers': []}")}).isFailed());
        // A null list is not an empty list, so it fails the category.
        QVERIFY(
            readCatalogue({object("{'category_name': 'W', 'category_id': '2', 'category_billers': null}")}).isFailed());
        // The nested biller lacks logo_url, which is required there as well.
        QVERIFY(readCatalogue({object("{'category_name': 'W', 'category_id': '2',"
                                      " 'category_billers': [{'biller_name': 'A', 'biller_id': '5'}]}")})
                    .isFailed());
    }

    void paymentDetailsAndAnswers()
    {
        const auto details = BillerPaymentsDetails::fromJson(
            object("{'next_due_date': '2025-03-05',"
                   " 'billing_frequency': 'Weekly', 'billing_account_number': ' ', 'automatic_payments': true,"
                   " 'send_email_reminder': false}"));
        QVERIFY2(details.isDone(), qPrintable(details.error()));
        QCOMPARE(details.value().billing_frequency, QString("Weekly"));
        // A lone space is kept, not trimmed to an empty account.
        QCOMPARE(details.value().billing_account_number, QString(" "));
        QVERIFY(details.value().automatic_payments);
        QVERIFY(!details.value().send_email_reminder);

        // Yes/no values must be JSON booleans here, not the texts used elsewhere.
        const auto textFlag = BillerPaymentsDetails::fromJson(
            object("{'next_due_date': 'Not Set',"
                   " 'billing_frequency': 'Monthly', 'billing_account_number': '', 'automatic_payments': 'true',"
                   " 'send_email_reminder': false}"));
        QVERIFY(textFlag.isFailed());
        QVERIFY(textFlag.error().contains("\"automatic_payments\""));

        // Reading succeeds although the status says "Failed": what the service reports is data in
        // the record, separate from whether the record could be read.
        QCOMPARE(PostBiller::fromJson(object("{'actionStatus': 'Failed'}")).value().actionStatus, QString("Failed"));
        QVERIFY(PostBiller::fromJson(object("{'status': 'Ok'}")).isFailed());
        QCOMPARE(DeletedBiller::fromJson(object("{'verdict': 'Delete Successful'}")).value().verdict,
                 QString("Delete Successful"));
        QVERIFY(DeletedBiller::fromJson(object("{'verdict': true}")).isFailed());
    }

    // The one reader of a one-record answer, as every routine reads one: the record for a 200,
    // nothing for another status or a call not sent, and a failure for no answer or a bad body.
    void oneRecordAnswers_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("skipped");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("read"); // the record's status, "nothing" or "failed"
        // Real double quotes here, since this text is used as body bytes and does not pass through
        // object().
        const QByteArray record = R"({"actionStatus": "Ok"})";
        QTest::newRow("200 record") << true << 200 << false << record << "Ok";
        // The body would read perfectly well, so this row proves that the status alone decides.
        QTest::newRow("another status, record body") << true << 404 << false << record << "nothing";
        QTest::newRow("server error, no body") << true << 500 << false << QByteArray() << "nothing";
        QTest::newRow("not sent") << true << 0 << true << QByteArray() << "nothing";
        // With no answer the status, skipped and body columns are unused.
        QTest::newRow("no answer") << false << 0 << false << QByteArray() << "failed";
        QTest::newRow("200 not JSON") << true << 200 << false << QByteArray("Ok") << "failed";
        // A list is refused even when its single element is a good record.
        QTest::newRow("200 array") << true << 200 << false << QByteArray(R"([{"actionStatus": "Ok"}])") << "failed";
        QTest::newRow("200 not the record") << true << 200 << false << QByteArray(R"({"status": "Ok"})") << "failed";
        QTest::newRow("200 empty") << true << 200 << false << QByteArray() << "failed";
    }
    void oneRecordAnswers()
    {
        QFETCH(bool, answered);
        QFETCH(int, status);
        QFETCH(bool, skipped);
        QFETCH(QByteArray, body);
        QFETCH(QString, read);
        const auto reply = answered ? AsyncResult<ServiceReply>::done(ServiceReply{status, body, skipped})
                                    : AsyncResult<ServiceReply>::failed(FailureWords::unreachable());
        // Three outcomes are possible: failed, done with no record, and done with a record.
        const auto answer = readOneRecord<PostBiller>(reply);
        // "failed" and "nothing" are reserved words of the table; any other text is the
        // actionStatus expected in the record.
        if (read == "failed") {
            QVERIFY(answer.isFailed());
            if (!answered) // the words of a call that got no answer reach the screen as they are
                QCOMPARE(answer.error(), FailureWords::unreachable());
        } else if (read == "nothing") {
            QVERIFY2(answer.isDone(), qPrintable(answer.error()));
            // Done but empty, which a caller must be able to tell from a failure.
            QVERIFY(!answer.value());
        } else {
            QVERIFY2(answer.isDone(), qPrintable(answer.error()));
            QVERIFY(answer.value());
            QCOMPARE(answer.value()->actionStatus, read);
        }
    }
};

// No display is needed. The class is declared in a .cpp file, so its moc output has to be included
// after it.
QTEST_GUILESS_MAIN(tst_biller_records)
#include "tst_biller_records.moc"
