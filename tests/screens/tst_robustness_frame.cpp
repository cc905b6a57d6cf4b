// The main screens' frame against a broken or hostile service: the unread counts of the app bar,
// the inbox card, and the billers' logos.
#include "hostile_answers.h"
#include "inbox_answers.h"
#include "screen_harness.h"
#include "shell/app_bar.h"
#include "shell/count_badge.h"
#include "shell/notification_card.h"
#include "toolkit/fetch_area.h"
#include "toolkit/network_image.h"

namespace {

using Hostiles = HostileScreenHarness;

// Crosses the two inboxes with seven kinds of bad answer, 14 rows in all. The singular word goes
// into the "inbox" column because the tests hand it to inboxPath() and inboxAnswer(); only the
// row's tag takes the plural, as in "messages: not JSON" for "message".
void addInboxRows()
{
    QTest::addColumn<QString>("inbox");
    QTest::addColumn<Hostile>("kind");
    for (const char *inbox : {"message", "notification"}) {
        QTest::newRow(qPrintable(QString("%1s: not JSON").arg(inbox))) << inbox << Hostile::NotJson;
        QTest::newRow(qPrintable(QString("%1s: wrong shape").arg(inbox))) << inbox << Hostile::WrongShape;
        QTest::newRow(qPrintable(QString("%1s: null texts").arg(inbox))) << inbox << Hostile::NullTexts;
        QTest::newRow(qPrintable(QString("%1s: 10 MB body").arg(inbox))) << inbox << Hostile::Huge;
        QTest::newRow(qPrintable(QString("%1s: closed mid-answer").arg(inbox))) << inbox << Hostile::CutShort;
        QTest::newRow(qPrintable(QString("%1s: never answers").arg(inbox))) << inbox << Hostile::Silent;
        QTest::newRow(qPrintable(QString("%1s: status 500").arg(inbox))) << inbox << Hostile::ServerError;
    }
}

} // namespace

// Each row builds its own harness, so no answer, store or screen carries over from one kind to the
// next.
class tst_robustness_frame : public QObject {
    Q_OBJECT
private slots:
    // The bad inbox counts nothing; the other one still counts its unread entries.
    void unreadCounts_data() { addInboxRows(); }
    void unreadCounts()
    {
        QFETCH(QString, inbox);
        QFETCH(Hostile, kind);
        Hostiles h;
        const QString other = inbox == "message" ? "notification" : "message";
        // The three possible counts differ on purpose: this body holds two unread entries and the
        // other inbox one. A bad badge reading "2" would have counted the bad inbox, and one
        // reading "1" would have taken the other's count.
        h.service.on("POST", inboxPath(inbox), hostileAnswer(kind, inboxAnswer(inbox, {"false", "false"})));
        h.service.on("POST", inboxPath(other), 200, inboxAnswer(other, {"false"}));
        auto *bar = new AppBar(h.client);
        h.push(bar);
        // The bad badge is compared once, without retrying, so the bad inbox's request has to be
        // over with first.
        QVERIFY(h.watch.waitFor(inboxPath(inbox)));
        // Both badges are picked by the row's inbox, so each of them is the bad one in half the
        // rows.
        CountBadge *bad = inbox == "message" ? bar->messagesBadge() : bar->notificationsBadge();
        CountBadge *good = inbox == "message" ? bar->notificationsBadge() : bar->messagesBadge();
        QTRY_COMPARE(good->count(), QString("1"));
        QCOMPARE(bad->count(), QString("0"));
        QVERIFY(h.storeKept());
    }

    // The card's failure text, the words for what went wrong, and "Try again".
    void inboxCard_data() { addInboxRows(); }
    void inboxCard()
    {
        QFETCH(QString, inbox);
        QFETCH(Hostile, kind);
        Hostiles h;
        h.service.on("POST", inboxPath(inbox), hostileAnswer(kind, inboxAnswer(inbox, {"false", "true"})));
        auto *card = h.push(new NotificationCard(inbox, h.client));
        // The kind goes along because the words expected depend on it; the service and path let
        // the helper deal with the same request again.
        checkFetchFailure(card->findChild<FetchArea *>(), kind, "Error loading messages!", h.service, inboxPath(inbox));
        QVERIFY(h.storeKept());
    }

    // Whatever comes in place of a picture, the packaged one stays.
    void logo_data() { addHostileRows(); }
    void logo()
    {
        QFETCH(Hostile, kind);
        Hostiles h;
        // Even the body handed in is JSON and not picture data, so a kind built around it still
        // gives nothing that decodes as an image.
        h.service.on("GET", "/media/logo.png", hostileAnswer(kind, "{\"logo\":\"no_media\"}"));
        // The address is absolute and starts with the fake service's base, so that the request
        // ends at the path registered above.
        auto *image = new NetworkImage(h.client, h.service.baseUrl().toString() + "/media/logo.png", {40, 40});
        h.push(image);
        QVERIFY(h.watch.waitFor("/media/logo.png"));
        QVERIFY(image->showsPlaceholder());
        QVERIFY(h.storeKept());
    }
};

QTEST_MAIN(tst_robustness_frame)
#include "tst_robustness_frame.moc"
