#include "fake_service.h"
#include "fetch_area.h"
#include "info_card.h"
#include "navigator.h"
#include "overview_breakdown.h"
#include "payment_overview.h"
#include "service_client.h"
#include "test_support.h"

#include <QPushButton>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QTest>
#include <QToolButton>

namespace {

QByteArray historyBody()
{
    const QDate last = QDate::currentDate().addMonths(-1);
    const QString inLastMonth = QDate(last.year(), last.month(), 10).toString(Qt::ISODate);
    return QStringLiteral(R"({"payment_history":[
        {"date_paid":"%1","paid_amount":"10.5","biller":"Skyway Fiber","transaction_id":"ch_a"},
        {"date_paid":"2019-02-01","paid_amount":"20","biller":"Oakwood Apartments","transaction_id":"ch_b"},
        {"date_paid":"%1T09:00:00","paid_amount":"0.1","biller":"Nimbus Wireless","transaction_id":"ch_c"}]})")
        .arg(inLastMonth).toUtf8();
}

struct OverviewScreen {
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};
    QWidget window;
    Navigator *navigator = new Navigator(&window);
    paymentOverviewTab *tab = nullptr;

    void open()
    {
        window.resize(855, 645);
        navigator->resize(855, 645);
        tab = new paymentOverviewTab(&client, 645);
        navigator->push(tab);
        window.show();
    }
    InfoCard *card(const char *name) { return tab->findChild<InfoCard *>(name); }
    QString value(const char *name) { return card(name) ? card(name)->valueLabel()->text() : QString(); }
};

} // namespace

class tst_payment_overview : public QObject {
    Q_OBJECT
private slots:
    void showsTotalsAndOpensEachHistory()
    {
        OverviewScreen screen;
        UserSimplePreferences::setUserToken("tok");
        screen.service.on("GET", "/orvo-api/get-payment-history/", 200, historyBody());
        screen.service.hold();
        screen.open();
        QCOMPARE(screen.tab->findChild<FetchArea *>()->showing(), FetchArea::Showing::Pending);
        screen.service.release();
        QTRY_VERIFY(screen.card("totalPaidCard"));
        QCOMPARE(screen.value("totalPaidCard"), QString("$ 30.60"));
        QCOMPARE(screen.value("lastMonthCard"), QString("$ 10.60"));
        QCOMPARE(screen.value("pendingBillsCard"), QString("$ 0.00"));
        saveShot(&screen.window, "payment-overview");

        screen.card("pendingBillsCard")->action()->click();
        QCOMPARE(screen.navigator->depth(), 1);

        screen.card("lastMonthCard")->action()->click();
        auto *page = qobject_cast<overviewBreakdown *>(screen.navigator->top());
        QVERIFY(page);
        QCOMPARE(page->findChild<QLabel *>("subtitle")->text(), QString("Last Month"));
        QCOMPARE(page->titleLabel()->text(), QString("Payment History"));
        QAbstractItemModel *rows = page->list()->model();
        QCOMPARE(rows->rowCount(), 2);
        // In the history's order; the amount with two decimals, the date as received.
        QCOMPARE(rows->index(0, 0).data(Qt::UserRole).toStringList().last(), QString("10.50"));
        QCOMPARE(rows->index(1, 0).data(Qt::UserRole).toStringList().first(), QString("ch_c"));
        QVERIFY(rows->index(1, 0).data(Qt::UserRole).toStringList().at(2).endsWith("T09:00:00"));
        saveShot(&screen.window, "payment-history");
        page->backButton()->click();
        QCOMPARE(screen.navigator->top(), screen.tab);

        screen.card("totalPaidCard")->action()->click();
        page = qobject_cast<overviewBreakdown *>(screen.navigator->top());
        QCOMPARE(page->findChild<QLabel *>("subtitle")->text(), QString("All Payments"));
        QCOMPARE(page->list()->model()->rowCount(), 3);
    }

    void withoutATokenTheTotalsAreZero()
    {
        OverviewScreen screen;
        screen.service.on("GET", "/orvo-api/get-payment-history/", 200, historyBody());
        screen.open();
        QTRY_VERIFY(screen.card("totalPaidCard"));
        QCOMPARE(screen.value("totalPaidCard"), QString("$ 0.00"));
        QCOMPARE(screen.value("lastMonthCard"), QString("$ 0.00"));
        QVERIFY(screen.service.requests().isEmpty());
        screen.card("totalPaidCard")->action()->click();
        auto *page = qobject_cast<overviewBreakdown *>(screen.navigator->top());
        QVERIFY(page);
        QCOMPARE(page->list()->model()->rowCount(), 0);
    }

    // A history that could not be fetched is not shown as zero totals: the tab says what went
    // wrong, and "Try again" fetches again.
    void aFailedHistoryShowsTheFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("status 500") << 500 << historyBody() << "The service answered with an error (500). Try again later.";
        QTest::newRow("not JSON") << 200 << QByteArray("oops") << "The service's answer could not be read. Try again later.";
        QTest::newRow("bad record") << 200 << QByteArray(R"({"payment_history":[{"biller":1}]})")
                                    << "The service's answer could not be read. Try again later.";
    }
    void aFailedHistoryShowsTheFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        OverviewScreen screen;
        UserSimplePreferences::setUserToken("tok");
        screen.service.on("GET", "/orvo-api/get-payment-history/", status, body);
        screen.open();
        auto *area = screen.tab->findChild<FetchArea *>();
        QTRY_COMPARE(area->showing(), FetchArea::Showing::Failure);
        QVERIFY(!screen.card("totalPaidCard"));
        QCOMPARE(area->failureReason()->text(), reason);
        screen.service.on("GET", "/orvo-api/get-payment-history/", 200, historyBody());
        QTest::mouseClick(area->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(screen.card("totalPaidCard"));
        QCOMPARE(screen.value("totalPaidCard"), QString("$ 30.60"));
    }
};

QTEST_MAIN(tst_payment_overview)
#include "tst_payment_overview.moc"
