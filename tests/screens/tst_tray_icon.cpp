/*
 * Checks the tray icon's wording, menu and signals, then what closing does to the main window. The
 * summary is tested alone from a table of counts. The menu test passes its own date to
 * showDueSoon() with the bills, then reads back the tooltip, the actions and the signals they
 * raise.
 */
#include "core/app_settings.h"
#include "platform/main_window.h"
#include "shell/tray_icon.h"

#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QtTest>

// The tray's tooltip and menu follow the bills due soon; closing the window hides it only while
// the user chose to keep running in the tray.
class TestTrayIcon : public QObject {
    Q_OBJECT

    static MyBillers bill(qint64 id, const QString &name, const QString &due)
    {
        MyBillers b;
        b.biller_id = id;
        b.biller_name = name;
        b.next_due = due;
        return b;
    }

private slots:
    void summaryCountsTheBills_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("summary");
        QTest::newRow("none") << 0 << "No bills due this week";
        QTest::newRow("one") << 1 << "1 bill due this week";
        QTest::newRow("two") << 2 << "2 bills due this week";
    }
    void summaryCountsTheBills()
    {
        QFETCH(int, count);
        QFETCH(QString, summary);
        QCOMPARE(TrayIcon::dueSoonSummary(count), summary);
    }

    void menuListsTheBillsThenOpenAndQuit()
    {
        TrayIcon tray;
        const QDate today(2026, 12, 15);
        // Counted from 15 December, the 16th is tomorrow and the 13th is two days overdue. The
        // overdue bill still counts towards the two in the tooltip.
        tray.showDueSoon({bill(7, QStringLiteral("Water & Power"), QStringLiteral("2026-12-16")),
                          bill(9, QStringLiteral("<b>Gas</b>"), QStringLiteral("2026-12-13"))},
                         today);
        QCOMPARE(tray.icon()->toolTip(), QStringLiteral("Orvotally: 2 bills due this week"));
        QStringList texts;
        for (QAction *action : tray.menu()->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // A single & in an action's text marks a shortcut letter in Qt, so the one in the name
        // must come out doubled.
        QCOMPARE(texts, QStringList({QStringLiteral("Water && Power \u2013 Due tomorrow"),
                                     QStringLiteral("<b>Gas</b> \u2013 Overdue by 2 days"), QStringLiteral("-"),
                                     QStringLiteral("Open Orvotally"), QStringLiteral("Quit")}));

        QSignalSpy pay(&tray, &TrayIcon::payRequested);
        QSignalSpy open(&tray, &TrayIcon::openRequested);
        QSignalSpy quit(&tray, &TrayIcon::quitRequested);
        // The bills sit at 0 and 1, the separator at 2, Open at 3 and Quit at 4, so this must
        // report biller 9.
        tray.menu()->actions().at(1)->trigger();
        QCOMPARE(pay.count(), 1);
        QCOMPARE(pay.at(0).at(0).value<MyBillers>().biller_id, 9);
        tray.menu()->actions().at(3)->trigger();
        tray.menu()->actions().at(4)->trigger();
        QCOMPARE(open.count(), 1);
        QCOMPARE(quit.count(), 1);

        // Nothing due: no separator, only the two fixed entries.
        tray.showDueSoon({}, today);
        QCOMPARE(tray.menu()->actions().size(), 2);
        QCOMPARE(tray.icon()->toolTip(), QStringLiteral("Orvotally: No bills due this week"));
    }

    void closingHidesOnlyWhileKeepingRunningIsChosen()
    {
        bool keep = true;
        MainWindow window(AppSettings::buildDefaults());
        // Captured by reference, so the later change to keep reaches the window without a second
        // call; keep is declared first and so outlives it.
        window.setKeepRunningOnClose([&keep] { return keep; });
        window.show();
        QVERIFY(window.isVisible());
        QVERIFY(!window.close()); // refused: hidden instead
        QVERIFY(window.isHidden());

        window.bringToFront();
        QVERIFY(window.isVisible());
        keep = false;
        QVERIFY(window.close());
    }
};

QTEST_MAIN(TestTrayIcon)
#include "tst_tray_icon.moc"
