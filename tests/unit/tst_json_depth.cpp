// Answers nested far deeper than any the service sends: every reader of the large answers refuses
// them as unreadable, and none runs out of stack on the way.
#include "core/record_reader.h"
#include "models/billers.h"
#include "models/category.h"
#include "models/due_dates.h"
#include "models/inbox.h"
#include "models/payment_history.h"

#include <QTest>

namespace {

// `levels` arrays one inside the other.
QByteArray nested(int levels)
{
    return QByteArray(levels, '[') + QByteArray(levels, ']');
}

using Reader = std::function<bool(const QByteArray &body)>; // true: the body was refused

template <typename T>
Reader refuses(AsyncResult<QList<T>> (*read)(const QByteArray &))
{
    return [read](const QByteArray &body) { return read(body).isFailed(); };
}

} // namespace

Q_DECLARE_METATYPE(Reader)

class tst_json_depth : public QObject {
    Q_OBJECT
private slots:
    // Each body is sound but for the nesting at its "@": far past any stack, one level past the
    // limit (where the JSON tree alone would still have read it), and at the limit.
    void deepAnswersAreUnreadable_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refused");
        const QByteArray biller = R"([{"biller_id": 17, "biller_name": "City Water", "biller_logo_url": "no_media", )"
                                  R"("biller_category": "Utilities", "next_due": "2023-04-30", )"
                                  R"("billing_account_number": "CW-1", "due_date_set": true, "unknown": @}])";
        // `sound`: the body is read when nested no deeper than the limit. The others are records
        // with keys missing: for them, only surviving the depth far past the stack is in question.
        const QList<std::tuple<const char *, Reader, QByteArray, bool>> bodies{
            {"bill profile, in a record's unknown key", refuses(&readBillerProfile), biller, true},
            {"payment history, beside the list", refuses(&readPaymentHistory),
             R"({"payment_history": [], "unknown": @})", true},
            {"notifications, beside the list", refuses(&readNotifications), R"({"my_notifications": [], "unknown": @})",
             true},
            {"any object", Reader([](const QByteArray &body) { return decodeJsonObject(body).isFailed(); }),
             R"({"unknown": @})", true},
            {"payment history, in a payment's unknown key", refuses(&readPaymentHistory),
             R"({"payment_history": [{"unknown": @}]})", false},
            {"calendar", refuses(&readCalendarEntries), R"([{"unknown": @}])", false},
            {"catalogue", refuses(&readCategories), R"([{"unknown": @}])", false},
        };
        for (const auto &[name, reader, body, sound] : bodies) {
            const QByteArray before = body.left(body.indexOf('@'));
            const int around = int(before.count('[') + before.count('{') - before.count(']') - before.count('}'));
            QTest::addRow("%s, 100000 levels", name) << reader << QByteArray(body).replace("@", nested(100000)) << true;
            if (!sound)
                continue;
            QTest::addRow("%s, one past the limit", name)
                << reader << QByteArray(body).replace("@", nested(kMaxJsonDepth + 1 - around)) << true;
            QTest::addRow("%s, at the limit", name)
                << reader << QByteArray(body).replace("@", nested(kMaxJsonDepth - around)) << false;
        }
    }
    void deepAnswersAreUnreadable()
    {
        QFETCH(Reader, reader);
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);
        QCOMPARE(reader(body), refused);
    }

    // Brackets count only outside texts; as deep as the limit is still read.
    void nestingIsCountedOutsideTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("within");
        const QByteArray atLimit = nested(kMaxJsonDepth);
        QTest::newRow("at the limit") << atLimit << true;
        QTest::newRow("one past") << nested(kMaxJsonDepth + 1) << false;
        QTest::newRow("objects one past")
            << QByteArray(R"({"a":)").repeated(kMaxJsonDepth + 1) + "1" + QByteArray(kMaxJsonDepth + 1, '}') << false;
        // (Plain literals: moc misreads raw strings holding a backslash before a quote.)
        QTest::newRow("brackets in a text") << "[\"[[[[" + QByteArray(200, '[') + "\"]" << true;
        QTest::newRow("escaped quote in a text")
            << "[\"\\\"[[[[[\", " + atLimit.mid(1, atLimit.size() - 2) + "]" << true;
        QTest::newRow("escaped backslash ends the text") << "[\"\\\\\", " + atLimit + "]" << false;
    }
    void nestingIsCountedOutsideTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, within);
        QCOMPARE(jsonNestedWithin(json), within);
        QCOMPARE(decodeJson(json).isFailed(), !within);
    }
};

QTEST_MAIN(tst_json_depth)
#include "tst_json_depth.moc"
