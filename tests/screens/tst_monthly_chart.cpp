#include "history/bar_chart.h"
#include "history/monthly_chart.h"
#include "history/overview_breakdown.h"
#include "history/payment_overview.h"
#include "test_support.h"
#include "toolkit/navigator.h"

#include <QAccessible>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

// The Qt Charts view and bars the chart is drawn with.
QChartView *viewOf(MonthlyChart *chart)
{
    return qobject_cast<QChartView *>(chart->view());
}
QBarSet *barsOf(MonthlyChart *chart)
{
    auto *bars = qobject_cast<BarChart *>(chart->view());
    return bars ? bars->bars() : nullptr;
}

const QDate today(2026, 12, 16); // the bars run from January to December 2026

QList<PaymentHistory> paymentsOf(const QStringList &rows)
{
    QList<PaymentHistory> payments;
    int id = 0;
    for (const QString &row : rows) {
        const QStringList cells = row.split(QLatin1Char('|'));
        payments.append({cells.at(0), cells.at(1), QStringLiteral("Skyway Fiber"), QStringLiteral("ch_%1").arg(++id)});
    }
    return payments;
}

// November 1234.56, June 0.30 (two payments, one dated in UTC), December 12.00; the rest left out.
const QStringList year = {"2026-11-03|1000.10", "2026-11-20|234.46", "2026-06-15T10:00:00Z|0.10",
                          "2026-06-16|0.2",     "2026-12-01|12",     "2025-12-31|50",
                          "not a date|5",       "2026-03-02|ten"};

// Where bar `month` of the chart is drawn, halfway up, in the view's viewport.
QPoint barPoint(MonthlyChart *chart, int month)
{
    QChart *c = viewOf(chart)->chart();
    const QPointF inChart = c->mapToPosition(QPointF(month, barsOf(chart)->at(month) / 2), c->series().first());
    return viewOf(chart)->mapFromScene(c->mapToScene(inChart));
}

struct ChartWindow {
    QWidget window;
    MonthlyChart *chart;

    explicit ChartWindow(const QStringList &rows) : chart(new MonthlyChart(PaidFigures(paymentsOf(rows)), today))
    {
        auto *column = new QVBoxLayout(&window);
        // As on the overview, the focus starts on a control above the chart.
        column->addWidget(new QPushButton(QStringLiteral("View")));
        column->addWidget(chart);
        window.resize(720, 380);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QPoint bar(int month) const { return barPoint(chart, month); }
};

} // namespace

class tst_monthly_chart : public QObject {
    Q_OBJECT
private slots:
    // Twelve bars of the months' exact totals, named by month; a reader gets every figure in words.
    void barsHoldTheTotalsAndTheDescriptionEveryFigure()
    {
        ChartWindow w(year);
        MonthlyChart *chart = w.chart;
        QCOMPARE(barsOf(chart)->count(), 12);
        const QList<qreal> expected{0, 0, 0, 0, 0, 0.30, 0, 0, 0, 0, 1234.56, 12};
        for (int i = 0; i < 12; ++i)
            QCOMPARE(barsOf(chart)->at(i), expected[i]);
        QCOMPARE(chart->months()[10].total, Money::fromCents(123456));

        auto *axis = qobject_cast<QBarCategoryAxis *>(viewOf(chart)->chart()->axes(Qt::Horizontal).first());
        QCOMPARE(axis->categories(),
                 QStringList({"Jan 26", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}));
        auto *dollars = qobject_cast<QValueAxis *>(viewOf(chart)->chart()->axes(Qt::Vertical).first());
        QCOMPARE(dollars->min(), 0.0);
        QVERIFY(dollars->max() >= 1234.56);
        QVERIFY(!viewOf(chart)->chart()->legend()->isVisible());

        QCOMPARE(chart->view()->accessibleName(), QString("Amount paid per month, last 12 months"));
        const QString description = accessibleText(chart->view(), QAccessible::Description);
        for (const char *figure :
             {"January 2026: $ 0.00", "June 2026: $ 0.30", "November 2026: $ 1,234.56", "December 2026: $ 12.00"})
            QVERIFY2(description.contains(figure), qPrintable(description));
        QCOMPARE(description.count(": $ "), 12);
        QVERIFY(chart->detail()->text().startsWith("Point at a bar"));
        // Left out, in the history page's words: "ten", and "not a date", which no month can claim.
        const QString leftOut =
            "1 amount could not be read and is not in the total. 1 date could not be read and its payment is left out.";
        QCOMPARE(chart->findChild<QLabel *>("monthlyChartLeftOut")->text(), leftOut);
        QVERIFY(chart->findChild<QLabel *>("monthlyChartLeftOut")->isVisible());
        QVERIFY2(description.endsWith(leftOut), qPrintable(description));
        saveShot(&w.window, "overview-chart");
    }

    // Twelve empty months still draw the chart, on a scale that starts at zero, and say so.
    void aYearWithoutPaymentsSaysSo()
    {
        ChartWindow w({"2024-05-01|80", "2026-12-01|abc"});
        for (int i = 0; i < 12; ++i)
            QCOMPARE(barsOf(w.chart)->at(i), 0.0);
        auto *dollars = qobject_cast<QValueAxis *>(viewOf(w.chart)->chart()->axes(Qt::Vertical).first());
        QCOMPARE(dollars->min(), 0.0);
        QVERIFY(dollars->max() > 0);
        QCOMPARE(w.chart->detail()->text(), QString("No payments in the last 12 months"));
        QCOMPARE(w.chart->findChild<QLabel *>("monthlyChartLeftOut")->text(),
                 QString("1 amount could not be read and is not in the total."));
        QVERIFY(accessibleText(w.chart->view(), QAccessible::Description).contains("December 2026: $ 0.00"));
        saveShot(&w.window, "overview-chart-empty");
    }

    // The bar under the mouse is told under the chart and in a tooltip; leaving it puts the hint back.
    void hoveringABarShowsItsMonth()
    {
        ChartWindow w(year);
        QWidget *viewport = w.chart->view()->viewport();
        QTest::mouseMove(viewport, w.bar(10));
        QTRY_COMPARE(w.chart->detail()->text(), QString("November 2026: $ 1,234.56"));
        QTRY_COMPARE(QToolTip::text(), QString("November 2026: $ 1,234.56"));
        QTest::mouseMove(viewport, w.bar(11));
        QTRY_COMPARE(w.chart->detail()->text(), QString("December 2026: $ 12.00"));
        QTest::mouseMove(viewport, QPoint(2, 2));
        QTRY_VERIFY(w.chart->detail()->text().startsWith("Point at a bar"));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // The chart takes the focus with a visible ring; the arrows, Home and End move the highlight,
    // which is told under the chart and first in the description a reader hears.
    void theKeyboardMovesTheHighlight()
    {
        ChartWindow w(year);
        QChartView *view = viewOf(w.chart);
        const QImage unfocused = view->grab().toImage();
        view->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(view->hasFocus());
        QCOMPARE(w.chart->highlighted(), 11);
        QVERIFY(view->grab().toImage() != unfocused);

        struct Step {
            Qt::Key key;
            int month;
            const char *text;
        };
        const Step steps[] = {{Qt::Key_Left, 10, "November 2026: $ 1,234.56"},
                              {Qt::Key_Right, 11, "December 2026: $ 12.00"},
                              {Qt::Key_Right, 11, "December 2026: $ 12.00"}, // stays on the last bar
                              {Qt::Key_Home, 0, "January 2026: $ 0.00"},
                              {Qt::Key_Left, 0, "January 2026: $ 0.00"}, // and on the first
                              {Qt::Key_Right, 1, "February 2026: $ 0.00"},
                              {Qt::Key_End, 11, "December 2026: $ 12.00"}};
        for (const Step &step : steps) {
            QTest::keyClick(view, step.key);
            QCOMPARE(w.chart->highlighted(), step.month);
            QCOMPARE(barsOf(w.chart)->selectedBars(), QList<int>{step.month});
            QCOMPARE(w.chart->detail()->text(), QString(step.text));
            QVERIFY(accessibleText(view, QAccessible::Description).startsWith(QString("Highlighted: ") + step.text));
        }
        saveShot(&w.window, "overview-chart-highlighted");
    }

    // A click on a bar, Enter or Space opens the whole history for that month; the tooltip of the
    // bar under the mouse does not stay over the history page.
    void aBarOpensItsMonthInTheHistory_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Space") << "space";
    }
    void aBarOpensItsMonthInTheHistory()
    {
        QFETCH(QString, how);
        // On the overview, where it sits under the cards, dated from the real today.
        const QDate now = QDate::currentDate();
        const QDate lastMonth = QDate(now.year(), now.month(), 1).addMonths(-1);
        const QList<PaymentHistory> all = paymentsOf({lastMonth.addDays(2).toString(Qt::ISODate) + "|40.25",
                                                      now.toString(Qt::ISODate) + "|10", "2019-02-01|20"});
        QWidget window;
        window.resize(855, 900);
        auto *navigator = new Navigator(&window);
        navigator->resize(window.size());
        auto *overview = new PaymentOverview(all, now, 900);
        navigator->push(overview);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *chart = overview->findChild<MonthlyChart *>();
        QVERIFY(chart);
        QCOMPARE(barsOf(chart)->at(10), 40.25);
        QSignalSpy chosen(chart, &MonthlyChart::monthChosen);
        saveShot(&window, "overview-with-chart");
        QTest::mouseMove(chart->view()->viewport(), QPoint(2, 2));
        QTest::mouseMove(chart->view()->viewport(), barPoint(chart, 10));
        QTRY_VERIFY(QToolTip::isVisible());

        if (how == "click") {
            QTest::mouseClick(chart->view()->viewport(), Qt::LeftButton, {}, barPoint(chart, 10));
        } else {
            chart->view()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(chart->view(), Qt::Key_Left);
            QTest::keyClick(chart->view(), how == "enter" ? Qt::Key_Return : Qt::Key_Space);
        }
        QTRY_COMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().at(0).toDate(), lastMonth);
        QCOMPARE(chosen.first().at(1).toDate(), lastMonth.addMonths(1).addDays(-1));
        QCOMPARE(navigator->depth(), 2);
        auto *page = qobject_cast<OverviewBreakdown *>(navigator->top());
        QVERIFY(page);
        QCOMPARE(page->titleLabel()->text(), QString("Payment History"));
        QCOMPARE(page->findChild<QLabel *>("subtitle")->text(), QString("All Payments"));
        // Narrowed to the month: only last month's payment is listed.
        QTRY_COMPARE(page->list()->model()->rowCount(), 1);
        QCOMPARE(page->list()->model()->index(0, 0).data(Qt::UserRole).toStringList().first(), QString("ch_1"));
        // Qt's own tooltip would go by itself only after some ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 2000);
        if (how == "click")
            saveShot(&window, "overview-chart-opened");
    }
};

QTEST_MAIN(tst_monthly_chart)
#include "tst_monthly_chart.moc"
