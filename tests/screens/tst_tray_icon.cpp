/*
 * Feeds hand-made bills and a fixed date to a tray icon, then reads back its tooltip, its menu
 * texts and the signals its entries send. The sign-in state is reached through static calls and
 * outlives each tray, so the tests that depend on it sign in before they build one. The last test
 * needs no tray: it closes a main window under both answers to the keep-running question.
 */
#include "core/app_settings.h"
#include "core/sign_in_state.h"
#include "platform/main_window.h"
#include "shell/tray_icon.h"
#include "test_support.h"

#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QtTest>

// The tray's tooltip and menu follow the bills due soon while the window is signed in, and show
// nothing of the user otherwise; closing the window hides it only while the user chose to keep
// running in the tray.
class TestTrayIcon : public QObject {
    Q_OBJECT

    ScratchStore m_store;

    // Fills only the three fields these tests depend on; `due` is a date written as yyyy-MM-dd.
    static BillerRecord bill(qint64 id, const QString &name, const QString &due)
    {
        BillerRecord b;
        b.biller_id = id;
        b.biller_name = name;
        b.next_due = due;
        return b;
    }

    static QStringList menuTexts(const TrayIcon &tray)
    {
        QStringList texts;
        // A separator becomes "-", so one list comparison checks the entries, their order and
        // where the divider stands.
        for (QAction *action : tray.menu()->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

private slots:
    // Qt Test runs this first, then calls the function of the same name without `_data` once per
    // row.
    void summaryCountsOverdueBillsApart_data()
    {
        QTest::addColumn<int>("overdue");
        QTest::addColumn<int>("dueSoon");
        QTest::addColumn<QString>("summary");
        QTest::newRow("none") << 0 << 0 << "No bills due this week";
        QTest::newRow("one due") << 0 << 1 << "1 bill due this week";
        QTest::newRow("two due") << 0 << 2 << "2 bills due this week";
        QTest::newRow("one overdue") << 1 << 0 << "1 bill overdue";
        QTest::newRow("two overdue") << 2 << 0 << "2 bills overdue";
        QTest::newRow("both") << 1 << 2 << "1 overdue, 2 due this week";
        QTest::newRow("both, more") << 3 << 1 << "3 overdue, 1 due this week";
    }
    void summaryCountsOverdueBillsApart()
    {
        QFETCH(int, overdue);
        QFETCH(int, dueSoon);
        QFETCH(QString, summary);
        QCOMPARE(TrayIcon::dueSoonSummary({overdue, dueSoon}), summary);
    }

    void menuListsTheBillsThenOpenAndQuit()
    {
        SignInState::signIn();
        TrayIcon tray;
        // A fixed day keeps the expected wording independent of the clock: from 29 August to 15
        // December is 2 + 30 + 31 + 30 + 15 = 108 days.
        const QDate today(2026, 12, 15);
        // Overdue by 108 days is overdue, not due this week.
        tray.showDueSoon({bill(3, QStringLiteral("Old Phone"), QStringLiteral("2026-08-29")),
                          bill(9, QStringLiteral("<b>Gas</b>"), QStringLiteral("2026-12-13")),
                          bill(7, QStringLiteral("Water & Power"), QStringLiteral("2026-12-16"))},
                         today);
        QCOMPARE(tray.icon()->toolTip(), QStringLiteral("Orvotally: 2 overdue, 1 due this week"));
        // A single & in an action's text marks a keyboard shortcut, so the name's & must arrive
        // doubled to be seen; the tags stay as they were given.
        QCOMPARE(menuTexts(tray),
                 QStringList({QStringLiteral("Old Phone \u2013 Overdue by 108 days"),
                              QStringLiteral("<b>Gas</b> \u2013 Overdue by 2 days"),
                              QStringLiteral("Water && Power \u2013 Due tomorrow"), QStringLiteral("-"),
                              QStringLiteral("Open Orvotally"), QStringLiteral("Quit")}));

        QSignalSpy pay(&tray, &TrayIcon::payRequested);
        QSignalSpy open(&tray, &TrayIcon::openRequested);
        QSignalSpy quit(&tray, &TrayIcon::quitRequested);
        // The three bills take indexes 0 to 2 and the separator 3, so 1 is the bill with id 9, and
        // 4 and 5 are Open and Quit.
        tray.menu()->actions().at(1)->trigger();
        QCOMPARE(pay.count(), 1);
        QCOMPARE(pay.at(0).at(0).value<BillerRecord>().biller_id, 9);
        tray.menu()->actions().at(4)->trigger();
        tray.menu()->actions().at(5)->trigger();
        QCOMPARE(open.count(), 1);
        QCOMPARE(quit.count(), 1);

        // Nothing due: no separator, only the two fixed entries.
        tray.showDueSoon({}, today);
        QCOMPARE(tray.menu()->actions().size(), 2);
        QCOMPARE(tray.icon()->toolTip(), QStringLiteral("Orvotally: No bills due this week"));
    }

    // Signed out, or asked to sign in, the tray shows nothing of the user: not the bills, not
    // even that there are none.
    void showsNothingOfTheUserUnlessSignedIn()
    {
        const QList<BillerRecord> bills{bill(7, QStringLiteral("Water"), QStringLiteral("2026-12-16"))};
        const QDate today(2026, 12, 15);
        const QStringList nothing{QStringLiteral("Open Orvotally"), QStringLiteral("Quit")};
        for (const auto state : {SignInState::State::SignedOut, SignInState::State::AskingToSignIn}) {
            // Signs in again on each pass, because the pass before left the state changed.
            SignInState::signIn();
            TrayIcon tray;
            tray.showDueSoon(bills, today);
            // One bill, the separator and two fixed entries: proof that there was something to
            // clear.
            QCOMPARE(menuTexts(tray).size(), 4);
            if (state == SignInState::State::SignedOut)
                (void)SignInState::signOut();
            else
                SignInState::askToSignIn();
            // Nothing is passed to the tray after the state changes, so it has to clear itself.
            QCOMPARE(tray.icon()->toolTip(), QStringLiteral("Orvotally"));
            QCOMPARE(menuTexts(tray), nothing);
            // Bills that arrive after the sign-out must not bring the user's entries back, nor may
            // an empty list bring back the summary.
            tray.showDueSoon(bills, today);
            tray.showDueSoon({}, today);
            QCOMPARE(tray.icon()->toolTip(), QStringLiteral("Orvotally"));
            QCOMPARE(menuTexts(tray), nothing);
        }
    }

    void closingHidesOnlyWhileKeepingRunningIsChosen()
    {
        // Captured by reference, so changing it later changes the window's answer; declared before
        // the window so that it outlives it.
        bool keep = true;
        MainWindow window(AppSettings::buildDefaults());
        window.setKeepRunningOnClose([&keep] { return keep; });
        window.show();
        QVERIFY(window.isVisible());
        // QWidget::close() returns false when the close event is ignored.
        QVERIFY(!window.close()); // refused: hidden instead
        QVERIFY(window.isHidden());

        window.bringToFront();
        QVERIFY(window.isVisible());
        keep = false;
        QVERIFY(window.close());
    }
};

// Qt Test finds the private slots through the class's meta-object, which the moc file included
// below supplies.
QTEST_MAIN(TestTrayIcon)
#include "tst_tray_icon.moc"
