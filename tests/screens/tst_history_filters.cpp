#include "core/display_language.h"
#include "history/history_export.h"
#include "history/history_filter_bar.h"
#include "history/overview_breakdown.h"
#include "models/history_csv.h"
#include "screen_harness.h"
#include "toolkit/save_file_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate kToday = QDate::currentDate();
const QDate kThisMonth(kToday.year(), kToday.month(), 1);
const QDate kLastMonth = kThisMonth.addMonths(-1);

// Two payments this month, one last month, one years ago with an amount that is not a number,
// one whose date cannot be read.
const QList<PaymentHistory> kHistory{
    {kThisMonth.addDays(1).toString(Qt::ISODate), "10.1", "Électricité de Paris", "ch_0012"},
    {kThisMonth.addDays(2).toString(Qt::ISODate), "0.10", "Metro Power", "ch_0099"},
    {kLastMonth.addDays(9).toString(Qt::ISODate), "0.20", "Metro Power", "tx_3"},
    {"2019-02-01", "abc", "Metro Power", "tx_4"},
    {"not a date", "7", "Aqua Water", "tx_5"},
};

struct HistoryPage : ScreenHarness {
    OverviewBreakdown *page;
    HistoryFilterBar *bar;

    explicit HistoryPage(const QList<PaymentHistory> &history = kHistory)
        : page(push(new OverviewBreakdown(history, "Payment History", "All Payments"))), bar(page->filterBar())
    {
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
    }

    // The payment ids in the list, top to bottom.
    QStringList ids() const
    {
        QStringList found;
        const QAbstractItemModel *rows = page->list()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            found << rows->index(row, 0).data(Qt::UserRole).toStringList().first();
        return found;
    }
    QString summary() const { return bar->summary()->text(); }
    QString note() const { return bar->leftOutNote()->isVisible() ? bar->leftOutNote()->text() : QString(); }
    bool noMatchShown() const { return page->noMatch()->isVisible() && !page->list()->isVisible(); }
    void pickPeriod(HistoryPeriod period)
    {
        bar->periodChoice()->setCurrentIndex(bar->periodChoice()->findData(int(period)));
    }
};

} // namespace

class tst_history_filters : public QObject {
    Q_OBJECT
private slots:
    // Every keystroke narrows the list and brings the count and exact total along; nothing to
    // press.
    void typingNarrowsTheListCountAndTotal()
    {
        HistoryPage h;
        QCOMPARE(h.ids(), (QStringList{"ch_0012", "ch_0099", "tx_3", "tx_4", "tx_5"}));
        QCOMPARE(h.summary(), QString("5 payments, total $ 17.40"));
        QCOMPARE(h.note(), QString("1 amount could not be read and is not in the total."));
        QVERIFY(!h.bar->clearButton()->isEnabled());

        QTest::keyClicks(h.bar->searchField(), "metro");
        QCOMPARE(h.ids(), (QStringList{"ch_0099", "tx_3", "tx_4"}));
        QCOMPARE(h.summary(), QString("3 payments, total $ 0.30"));
        QVERIFY(h.bar->clearButton()->isEnabled());

        QTest::keyClick(h.bar->searchField(), Qt::Key_X);
        QVERIFY(h.ids().isEmpty());
        QVERIFY(h.noMatchShown());
        QVERIFY(showsText(h.page, "No payments match"));
        QCOMPARE(h.summary(), QString("0 payments, total $ 0.00"));
        QCOMPARE(h.note(), QString());

        QTest::keyClick(h.bar->searchField(), Qt::Key_Backspace);
        QVERIFY(!h.noMatchShown());
        h.pickPeriod(HistoryPeriod::ThisMonth);
        QCOMPARE(h.ids(), QStringList{"ch_0099"});
        QCOMPARE(h.summary(), QString("1 payment, total $ 0.10"));
        QVERIFY(!h.bar->firstDay()->isVisible());
        h.bar->searchField()->clear();
        QCOMPARE(h.ids(), (QStringList{"ch_0012", "ch_0099"}));
        h.bar->billerChoice()->setCurrentIndex(h.bar->billerChoice()->findText("Metro Power"));
        QCOMPARE(h.ids(), QStringList{"ch_0099"});
        QTest::keyClicks(h.bar->searchField(), "ELECTRICITE");
        QVERIFY(h.noMatchShown());
        h.bar->billerChoice()->setCurrentIndex(0);
        QCOMPARE(h.ids(), QStringList{"ch_0012"});
        QCOMPARE(h.summary(), QString("1 payment, total $ 10.10"));
        saveShot(h.page, "history-filtered");

        // "Clear filters" shows the whole history again and turns itself off.
        QTest::mouseClick(h.bar->clearButton(), Qt::LeftButton);
        QCOMPARE(h.ids().size(), kHistory.size());
        QCOMPARE(h.summary(), QString("5 payments, total $ 17.40"));
        QCOMPARE(h.bar->searchField()->text(), QString());
        QCOMPARE(h.bar->periodChoice()->currentText(), QString("All dates"));
        QCOMPARE(h.bar->billerChoice()->currentText(), QString("All billers"));
        QVERIFY(!h.bar->clearButton()->isEnabled());
    }

    void billerChoiceListsEachNameOnceSorted()
    {
        HistoryPage h;
        QStringList names;
        for (int i = 0; i < h.bar->billerChoice()->count(); ++i)
            names << h.bar->billerChoice()->itemText(i);
        QCOMPARE(names, (QStringList{"All billers", "Aqua Water", "Électricité de Paris", "Metro Power"}));
    }

    // The monthly chart opens a month this way: a custom period with both days shown; a date
    // that cannot be read belongs to no period, and the note says it is left out.
    void showPeriodPicksCustomDays()
    {
        HistoryPage h;
        h.page->showPeriod(kLastMonth, kThisMonth.addDays(-1));
        QCOMPARE(h.bar->periodChoice()->currentText(), QString("Custom dates"));
        QVERIFY(h.bar->firstDay()->isVisible() && h.bar->lastDay()->isVisible());
        QCOMPARE(h.bar->firstDay()->date(), kLastMonth);
        QCOMPARE(h.bar->lastDay()->date(), kThisMonth.addDays(-1));
        QCOMPARE(h.ids(), QStringList{"tx_3"});
        QCOMPARE(h.summary(), QString("1 payment, total $ 0.20"));

        h.bar->firstDay()->setDate(QDate(2019, 2, 1));               // the first day is included
        QCOMPARE(h.bar->firstDay()->text(), QString("Feb 1, 2019")); // as the list writes a day
        QCOMPARE(h.ids(), (QStringList{"tx_3", "tx_4"}));
        saveShot(h.page, "history-custom-dates");
        QCOMPARE(h.note(), QString("1 amount could not be read and is not in the total. 1 date could not be read and "
                                   "its payment is left out."));

        // Leaving Custom hides the days; coming back from a named period starts from its days.
        h.pickPeriod(HistoryPeriod::Last3Months);
        QVERIFY(!h.bar->firstDay()->isVisible());
        h.pickPeriod(HistoryPeriod::Custom);
        QCOMPARE(h.bar->firstDay()->date(), kThisMonth.addMonths(-2));
        QCOMPARE(h.bar->lastDay()->date(), kThisMonth.addMonths(1).addDays(-1));
        QCOMPARE(h.ids(), (QStringList{"ch_0012", "ch_0099", "tx_3"}));
    }

    // An empty history keeps its titles and empty list; "No payments match" is for filters only.
    void anEmptyHistoryIsNotAnEmptyResult()
    {
        HistoryPage h(QList<PaymentHistory>{});
        QVERIFY(!h.noMatchShown());
        QVERIFY(h.page->list()->isVisible());
        QVERIFY(showsText(h.page, "Payment Id"));
        QCOMPARE(h.summary(), QString("0 payments, total $ 0.00"));
        QCOMPARE(h.bar->billerChoice()->count(), 1);
        QTest::keyClicks(h.bar->searchField(), "a");
        QVERIFY(h.noMatchShown());
    }

    // The column titles are shown and spoken in the language of the page.
    void theColumnTitlesAreInTheLanguage()
    {
        useLanguage(Language::Spanish);
        auto english = qScopeGuard([] { useLanguage(Language::English); });
        HistoryPage h;
        QVERIFY(showsText(h.page, "N.º de pago"));
        QVERIFY(!showsText(h.page, "Payment Id"));
        const QString spoken = h.page->list()->model()->index(0, 0).data(Qt::AccessibleTextRole).toString();
        QVERIFY2(spoken.startsWith("N.º de pago: ") && spoken.contains(", Beneficiario: "), qPrintable(spoken));
    }

    // The file holds exactly the rows the list shows; cancelling saves nothing; a failed save says
    // where and how to go on, and the next click tries again.
    void exportSavesTheRowsShown()
    {
        HistoryPage h;
        QTemporaryDir dir;
        QString answer = dir.filePath("orvotally-payments.csv");
        QStringList asked;
        SaveFileDialog::TestDialog dialog(
            [&](QWidget *, const QString &, const QString &suggested, const QString &filter) {
                asked << suggested << filter;
                return answer;
            });
        QPushButton *button = h.bar->exportButton();
        QCOMPARE(button->text(), QString("Export CSV..."));

        QTest::keyClicks(h.bar->searchField(), "metro");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked.at(0).endsWith("/orvotally-payments.csv"));
        QCOMPARE(asked.at(1), QString("CSV files (*.csv)"));
        QTRY_COMPARE(h.toastText(), QString("Saved 3 payments to orvotally-payments.csv"));
        QTRY_VERIFY(button->isEnabled() && button->text() == "Export CSV...");
        QFile saved(answer);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), HistoryCsv::write({kHistory[1], kHistory[2], kHistory[3]}));

        answer.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(asked.size(), 4);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"orvotally-payments.csv"});
        QVERIFY(!h.dialog());

        QFile blocker(dir.filePath("taken"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        answer = dir.filePath("taken/payments"); // a folder that is a file
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(h.dialog());
        const QStringList shown = failureShown(h.dialog());
        QCOMPARE(shown.value(0), QString("Could not export your payments."));
        QVERIFY2(shown.value(1).startsWith("payments.csv could not be saved in "), qPrintable(shown.value(1)));
        QVERIFY2(shown.value(1).endsWith("Choose another folder and try again."), qPrintable(shown.value(1)));
        QTRY_VERIFY(button->isEnabled());
        h.navigator->escape();
        QTRY_VERIFY(!h.dialog());

        // A list with nothing in it says so and asks for no file.
        QTest::keyClicks(h.bar->searchField(), "zzz");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(asked.size(), 6);
        QTRY_COMPARE(h.toastText(), QString("There are no payments in the list to export."));
    }

    // A name typed without ".csv" gets it; a file of that name is replaced only once the user
    // says so, and Cancel leaves it as it was.
    void exportAsksBeforeReplacingAFile()
    {
        HistoryPage h;
        QTemporaryDir dir;
        SaveFileDialog::TestDialog dialog(
            [&](QWidget *, const QString &, const QString &, const QString &) { return dir.filePath("payments"); });
        const QString existing = dir.filePath("payments.csv");
        const QByteArray oldBytes = "my own sheet\r\n";
        const auto fileBytes = [&existing] {
            QFile file(existing);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        {
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(oldBytes);
        }
        QPushButton *button = h.bar->exportButton();
        const QString words = "payments.csv already exists. Replace it?";

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(h.dialog());
        QCOMPARE(h.dialog()->accessibleName(), words);
        QPushButton *cancel = buttonReading(h.dialog(), "Cancel");
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(!h.dialog());
        QVERIFY(button->isEnabled() && button->text() == "Export CSV...");
        QCOMPARE(h.toastText(), QString());
        QCOMPARE(fileBytes(), oldBytes);

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(h.dialog());
        QTest::mouseClick(buttonReading(h.dialog(), "Replace"), Qt::LeftButton);
        QTRY_COMPARE(h.toastText(), QString("Saved 5 payments to payments.csv"));
        QCOMPARE(fileBytes(), HistoryCsv::write(kHistory));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"payments.csv"});
    }

    // Tab goes through the bar in reading order to the list ("Save receipt..." only once a payment
    // is chosen); each stop has a name, and the keyboard alone changes the choices.
    void theKeyboardReachesEveryControlInOrder()
    {
        HistoryPage h;
        h.bar->searchField()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(h.bar->searchField(), "metro");
        h.pickPeriod(HistoryPeriod::Custom);
        QList<QWidget *> stops{QApplication::focusWidget()};
        for (int i = 0; i < 20 && stops.last() != h.page->list(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() != stops.last()) // a date field's own sections
                stops << QApplication::focusWidget();
        }
        QCOMPARE(stops,
                 (QList<QWidget *>{h.bar->searchField(), h.bar->periodChoice(), h.bar->firstDay(), h.bar->lastDay(),
                                   h.bar->billerChoice(), h.bar->clearButton(), h.bar->exportButton(),
                                   h.bar->saveStatementButton(), h.bar->printButton(), h.page->list()}));
        // Each stop has a name and looks different while it has the keyboard (a focus ring).
        for (QWidget *stop : stops) {
            const char *what = stop->metaObject()->className();
            QVERIFY2(!accessibleText(stop, QAccessible::Name).trimmed().isEmpty(), what);
            stop->setFocus(Qt::TabFocusReason);
            const QImage focused = stop->grab().toImage();
            stop->clearFocus();
            QVERIFY2(focused != stop->grab().toImage(), what);
        }

        h.bar->billerChoice()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(h.bar->billerChoice(), Qt::Key_Down); // Aqua Water
        QTest::keyClick(h.bar->billerChoice(), Qt::Key_Down); // Électricité de Paris
        QTest::keyClick(h.bar->billerChoice(), Qt::Key_Down); // Metro Power
        QCOMPARE(h.bar->billerChoice()->currentText(), QString("Metro Power"));
        h.bar->clearButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(h.bar->clearButton(), Qt::Key_Space);
        QCOMPARE(h.ids().size(), kHistory.size());
        QCOMPARE(QApplication::focusWidget(), h.bar->searchField());
        QTest::keyClick(h.bar->searchField(), Qt::Key_Tab);
        QTest::keyClick(h.bar->periodChoice(), Qt::Key_Down); // This month
        QCOMPARE(h.ids(), (QStringList{"ch_0012", "ch_0099"}));
    }

    // In a small window the page scrolls rather than squeezing the bar or the list.
    void fitsASmallWindow()
    {
        HistoryPage h;
        h.pickPeriod(HistoryPeriod::Custom);
        h.root.resize(520, 360);
        h.navigator->resize(h.root.size());
        QStringList squeezed;
        QTRY_VERIFY2(([&] {
                         squeezed.clear();
                         for (QWidget *widget : h.page->findChildren<QWidget *>()) {
                             if (!widget->isVisible() || !widget->layout())
                                 continue;
                             const QSize needed = widget->layout()->minimumSize();
                             if (widget->height() < needed.height() || widget->width() < needed.width())
                                 squeezed << QString::fromLatin1(widget->metaObject()->className()) + " "
                                                 + widget->objectName();
                         }
                         return squeezed.isEmpty();
                     }()),
                     qPrintable(squeezed.join(", ")));
        saveShot(&h.root, "history-filters-small-window");
    }
};

QTEST_MAIN(tst_history_filters)
#include "tst_history_filters.moc"
