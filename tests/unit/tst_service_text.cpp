// A text from the service cannot reorder the client's words around it: the bidirectional
// embedding, override and isolate controls are left out of every text an answer is read into.
#include "core/service_text.h"
#include "models/billers.h"
#include "models/inbox.h"
#include "models/payment_history.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Every control, each between letters, in a name that would read "exe.gnp" backwards.
const QString hostile = QStringLiteral("Acme \u202Agnp\u202B.\u202Cexe\u202D \u202E1\u20662\u20673\u20684\u2069 Co");
const QString shown = QStringLiteral("Acme gnp.exe 1234 Co");

} // namespace

class tst_service_text : public QObject {
    Q_OBJECT
private slots:
    void controlsAreLeftOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("every control") << hostile << shown;
        QTest::newRow("right-to-left letters stay") << QStringLiteral("שלום Acme") << QStringLiteral("שלום Acme");
        QTest::newRow("marks stay") << QStringLiteral("a\u200Fb\u200Ec") << QStringLiteral("a\u200Fb\u200Ec");
        QTest::newRow("only controls") << QStringLiteral("\u202E\u2066") << QString();
    }
    void controlsAreLeftOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(withoutBidiControls(text), kept);
    }

    // Each kind of reader: the streamed bill profile and history (texts kept once per distinct
    // value, or each on its own), and the JSON tree behind the inbox.
    void readersLeaveThemOut()
    {
        const QJsonObject biller{{"biller_id", 17},
                                 {"biller_name", hostile},
                                 {"biller_logo_url", "no_media"},
                                 {"biller_category", hostile},
                                 {"next_due", "Not Set"},
                                 {"billing_account_number", hostile},
                                 {"due_date_set", false}};
        const auto billers = readBillerProfile(QJsonDocument(QJsonArray{biller}).toJson());
        QVERIFY2(billers.isDone(), qPrintable(billers.error()));
        QCOMPARE(billers.value().first().biller_name, shown);
        QCOMPARE(billers.value().first().billing_account_number, shown);

        const QJsonObject payment{
            {"date_paid", "2026-11-02"}, {"paid_amount", "45.00"}, {"biller", hostile}, {"transaction_id", hostile}};
        const QByteArray history =
            QJsonDocument(QJsonObject{{"payment_history", QJsonArray{payment, payment}}}).toJson();
        const auto read = readPaymentHistory(history);
        QVERIFY2(read.isDone(), qPrintable(read.error()));
        QCOMPARE(read.value().last().biller, shown);
        QCOMPARE(read.value().last().transaction_id, shown);

        const QJsonObject notification{{"notification_body", hostile}, {"notification_read", "false"}};
        const auto notifications =
            readNotifications(QJsonDocument(QJsonObject{{"my_notifications", QJsonArray{notification}}}).toJson());
        QVERIFY2(notifications.isDone(), qPrintable(notifications.error()));
        QCOMPARE(notifications.value().first().myNotifications, shown);
    }
};

QTEST_MAIN(tst_service_text)
#include "tst_service_text.moc"
