// Answers nested far deeper than any the service sends: every reader of the large answers refuses
// them as unreadable, and none runs out of stack on the way.
#include "models/billers.h"
#include "models/category.h"
#include "models/due_dates.h"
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
    void deepAnswersAreUnreadable_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QByteArray>("body");
        const QByteArray deep = nested(100000);
        QTest::newRow("bill profile, in a record's unknown key")
            << refuses(&readMyBillers) << R"([{"biller_id": 1, "biller_name": "A", "unknown": )" + deep + "}]";
        QTest::newRow("payment history, in a payment's unknown key")
            << refuses(&readPaymentHistory) << R"({"payment_history": [{"unknown": )" + deep + "}]}";
        QTest::newRow("payment history, beside the list")
            << refuses(&readPaymentHistory) << R"({"payment_history": [], "unknown": )" + deep + "}";
        QTest::newRow("calendar") << refuses(&readCalendarEntries) << R"([{"unknown": )" + deep + "}]";
        QTest::newRow("catalogue") << refuses(&readCategories) << R"([{"unknown": )" + deep + "}]";
    }
    void deepAnswersAreUnreadable()
    {
        QFETCH(Reader, reader);
        QFETCH(QByteArray, body);
        QVERIFY(reader(body));
    }
};

QTEST_MAIN(tst_json_depth)
#include "tst_json_depth.moc"
