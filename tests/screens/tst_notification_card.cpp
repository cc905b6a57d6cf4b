/*
 * Drives NotificationCard against a local fake service and checks what its widgets show. A test
 * first scripts the answer to the inbox POST, then builds a client on the service's address and a
 * card on that client, because the card is already pending when its constructor returns. It then
 * waits for the card's fetch area to leave Pending before reading labels, colours or sizes. The
 * stored token and the colour scheme are set outside the card, so both are put in place before it
 * is built. The last test opens the card as a popup in a real window to check closing and
 * resizing.
 */
#include "core/app_settings.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "hostile_answers.h"
#include "inbox_answers.h"
#include "platform/main_window.h"
#include "shell/notification_card.h"
#include "test_support.h"
#include "toolkit/app_style.h"
#include "toolkit/fetch_area.h"
#include "toolkit/navigator.h"
#include "toolkit/popup_card_route.h"
#include "toolkit/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>

#include <memory>

namespace {

// The entries' texts with their colours, in list order.
QList<QPair<QString, QColor>> shownEntries(NotificationCard *card)
{
    QList<QPair<QString, QColor>> entries;
    // The search covers the whole widget tree, so a label counts only if its direct parent is an
    // entry. That keeps the empty-inbox and failure labels out of the result.
    const auto labels = card->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->parentWidget() && label->parentWidget()->objectName() == "inboxEntry")
            entries.append({label->text(), label->palette().color(QPalette::WindowText)});
    }
    return entries;
}

// A messages card over a service whose inbox holds one unread message with `text` as its body.
struct OneMessage {
    // Members are initialised in this order and destroyed in reverse. The service must exist
    // before the client asks for its address, and the card must go before the client whose raw
    // pointer it holds.
    ScratchStore store;
    FakeService service;
    std::unique_ptr<ServiceClient> client;
    NotificationCard card;

    // Initialising the client also stores the token and scripts the answer, so both are done by
    // the time the card is constructed.
    explicit OneMessage(const QString &text)
        : client(answering(service, text)), card(QStringLiteral("message"), client.get())
    {
        card.resize(480, 400);
        card.show();
    }

    // Static because it runs while the object is still being built; it touches only the service
    // passed in, which is already constructed.
    static std::unique_ptr<ServiceClient> answering(FakeService &service, const QString &text)
    {
        // Without a stored token the card sends no request and shows an empty inbox, so this must
        // finish first.
        waitFor(SessionStore::setUserToken("tok"));
        // The read flag is the string "false", not a JSON boolean.
        const QJsonObject entry{{"message_body", text}, {"message_read", "false"}};
        service.on("POST", inboxPath("message"), 200,
                   QJsonDocument(QJsonObject{{"my_messages", QJsonArray{entry}}}).toJson(QJsonDocument::Compact));
        return std::make_unique<ServiceClient>(service.baseUrl());
    }
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class tst_notification_card : public QObject {
    Q_OBJECT
private slots:
    // Runs after every row, even a failed one, so a row that switched to Dark does not colour the
    // next test.
    void cleanup() { applyColourScheme(Theme::Scheme::Light); }

    void entriesAreColouredByReadState_data()
    {
        // Two schemes times two kinds, plus the fallback row, make five rows. Colours are looked
        // up by explicit scheme because this table is filled before the test applies one.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Theme::Scheme>("scheme");
        QTest::addColumn<QColor>("unread");
        QTest::addColumn<QColor>("read");
        for (const Theme::Scheme scheme : {Theme::Scheme::Light, Theme::Scheme::Dark}) {
            const char *name = scheme == Theme::Scheme::Light ? "light" : "dark";
            const QColor read = Theme::colour(Colour::hint, scheme);
            QTest::addRow("notifications: amber, %s", name)
                << "notification" << scheme << Theme::colour(Colour::warning, scheme) << read;
            QTest::addRow("messages: dark blue, %s", name)
                << "message" << scheme << Theme::colour(Colour::link, scheme) << read;
        }
        // An unknown kind must use the unread colour of notifications, not that of messages.
        QTest::newRow("another kind shows notifications")
            << "anything" << Theme::Scheme::Light << Theme::colour(Colour::warning, Theme::Scheme::Light)
            << Theme::colour(Colour::hint, Theme::Scheme::Light);
    }
    void entriesAreColouredByReadState()
    {
        QFETCH(QString, kind);
        QFETCH(Theme::Scheme, scheme);
        QFETCH(QColor, unread);
        QFETCH(QColor, read);
        applyColourScheme(scheme);
        ScratchStore store;
        waitFor(SessionStore::setUserToken("tok"));
        FakeService service;
        // Four entries that differ only in their read flag, to pin down which spellings count as
        // unread.
        service.on("POST", inboxPath(kind), 200, inboxAnswer(kind, {"true", "false", "False", ""}));
        ServiceClient client(service.baseUrl());
        NotificationCard card(kind, &client);
        // No event has been processed since the constructor ran, so the answer cannot have arrived
        // and the card must still be waiting.
        QCOMPARE(card.area()->showing(), FetchArea::Showing::Pending);
        QTRY_COMPARE(card.area()->showing(), FetchArea::Showing::Content);
        QCOMPARE(service.requests().size(), 1);
        QCOMPARE(service.requests().first().field("action"), QString("display"));

        const auto entries = shownEntries(&card);
        QCOMPARE(entries.size(), 4);
        // Only the exact "false" is unread: "true", the capitalised "False" and the empty string
        // all take the read colour.
        const QList<QColor> expected{read, unread, read, read};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(entries[i].first, QString("%1 %2").arg(kind).arg(i + 1));
            QCOMPARE(entries[i].second, expected[i]);
        }
        QCOMPARE(card.property("heroTag").toString(), QString("Payment PopUp"));
        // With entries present the empty-inbox label must not exist at all, not merely be hidden.
        QVERIFY(!card.findChild<QLabel *>("inboxEmpty"));
        saveShot(&card, QStringLiteral("notification_card %1").arg(QString::fromLatin1(QTest::currentDataTag())));
    }

    // An empty inbox, another status and no token all show the bare panel; only a failure says so.
    void inboxBodiesAreShownAsPlainText_data() { addMarkupRows(); }
    // Markup in a body must reach the label unaltered and be displayed as typed, not rendered as
    // rich text.
    void inboxBodiesAreShownAsPlainText()
    {
        QFETCH(QString, text);
        OneMessage shown(text);
        NotificationCard &card = shown.card;
        QTRY_COMPARE(card.area()->showing(), FetchArea::Showing::Content);
        QCOMPARE(shownEntries(&card).size(), 1);
        QCOMPARE(shownEntries(&card).first().first, text);
        QVERIFY(showsMarkupLiterally(&card, text));
    }

    // An entry with no place to break, or words as long as the line, wraps within its card; the
    // text itself stays as it came, for a screen reader and for a copy. Short words break between
    // words as before.
    void aLongUnbrokenBodyWrapsWithinItsCard_data()
    {
        // The rows cover a body with no break at all, a run of 132 characters between ordinary
        // words, and 252 characters of short words. The last ends in a space, which must survive
        // too.
        QTest::addColumn<QString>("text");
        QTest::newRow("600 characters without a space") << QString(600, QLatin1Char('w'));
        QTest::newRow("a long address among words")
            << "Your receipt went to " + QString(120, QLatin1Char('x')) + "@example.org today";
        QTest::newRow("words") << QString("Your bill of Metro Power is due tomorrow. ").repeated(6);
    }
    void aLongUnbrokenBodyWrapsWithinItsCard()
    {
        QFETCH(QString, text);
        OneMessage shown(text);
        NotificationCard &card = shown.card;
        QTRY_COMPARE(shownEntries(&card).size(), 1);
        auto *entryCard = card.findChild<QWidget *>("inboxEntry");
        auto *body = entryCard->findChild<QLabel *>();
        QTRY_VERIFY(body->isVisible());
        saveShot(&card, QStringLiteral("inbox_long_body %1").arg(QString::fromLatin1(QTest::currentDataTag())));

        // Wrapping by putting break characters into the text would fail here, as both the label
        // and its accessible name are compared with the original.
        QCOMPARE(body->text(), text);
        QCOMPARE(accessibleText(body, QAccessible::Name), text);
        // Inside its card, and the card within the list's width (the list scrolls up and down only).
        QVERIFY(entryCard->contentsRect().contains(body->geometry()));
        auto *list = card.findChild<QScrollArea *>("inboxList");
        // The entry's left edge in viewport coordinates. At 10 with a width of 440, the right edge
        // is 450 and fits a viewport 460 wide.
        const int left = entryCard->mapTo(list->viewport(), QPoint(0, 0)).x();
        QVERIFY2(
            left >= 0 && left + entryCard->width() <= list->viewport()->width(),
            qPrintable(
                QStringLiteral("%1 wide in a list %2 wide").arg(entryCard->width()).arg(list->viewport()->width())));
        // Tall enough for every line it needs at that width.
        QTextLayout layout(text, body->font());
        // Lays the text out a second time, apart from the label, to count the lines needed when
        // breaks may fall inside a word.
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        // The width must be set before the next line is created, since it decides how many
        // characters this line takes. An invalid line means the text is used up.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(body->contentsRect().width());
            ++lines;
        }
        layout.endLayout();
        // A text that fitted on one line would make the height check prove nothing about wrapping.
        QVERIFY(lines > 1);
        // For example, 5 lines in a font 17 pixels high need at least 85 pixels.
        QVERIFY(body->contentsRect().height() >= lines * body->fontMetrics().height());
    }

    void emptyAndFailedStates_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // With refused set, the client gets an address that refuses connections, so that row's
        // status and body are never served.
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("failure");
        QTest::newRow("messages: empty array") << "message"
                                               << "tok" << 200 << inboxAnswer("message", {}) << false << false;
        QTest::newRow("notifications: empty array")
            << "notification"
            << "tok" << 200 << inboxAnswer("notification", {}) << false << false;
        QTest::newRow("status 403") << "message"
                                    << "tok" << 403 << QByteArray("{}") << false << true;
        // The scripted answer does hold an unread entry, so an empty list here shows that the card
        // did not ask.
        QTest::newRow("no token") << "notification"
                                  << "" << 200 << inboxAnswer("notification", {"false"}) << false << false;
        // Valid JSON with status 200, but an array where an object is expected, counts as a
        // failure.
        QTest::newRow("unreadable answer") << "message"
                                           << "tok" << 200 << QByteArray("[1,2]") << false << true;
        QTest::newRow("connection refused") << "message"
                                            << "tok" << 200 << QByteArray() << true << true;
    }
    void emptyAndFailedStates()
    {
        QFETCH(QString, kind);
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);
        QFETCH(bool, failure);
        ScratchStore store;
        // The row without a token leaves the new store untouched rather than saving an empty
        // string.
        if (!token.isEmpty())
            waitFor(SessionStore::setUserToken(token));
        FakeService service;
        service.on("POST", inboxPath(kind), status, body);
        ServiceClient client(refused ? refusingServiceUrl() : service.baseUrl());
        NotificationCard card(kind, &client);
        card.resize(480, 400);
        card.show();
        // Waits only for the fetch to settle; which state it settled in is checked per branch.
        QTRY_VERIFY(card.area()->showing() != FetchArea::Showing::Pending);
        if (failure) {
            QCOMPARE(card.area()->showing(), FetchArea::Showing::Failure);
            QCOMPARE(card.findChild<QLabel *>("fetchFailure")->text(), QString("Error loading messages!"));
            QVERIFY(!card.area()->failureReason()->text().isEmpty());
            QVERIFY(!shown<QLabel>(&card, "inboxEmpty")); // a failure is not an empty inbox
            QTest::mouseClick(card.area()->retryButton(), Qt::LeftButton);
            // One request from opening and one from the retry make two. A refused client never
            // reaches this service, so there is nothing to count.
            if (!refused)
                QTRY_COMPARE(service.requests().size(), 2);
        } else {
            QCOMPARE(card.area()->showing(), FetchArea::Showing::Content);
            QVERIFY(shownEntries(&card).isEmpty());
            QLabel *empty = shown<QLabel>(&card, "inboxEmpty");
            QVERIFY(empty);
            QCOMPARE(empty->text(), kind == "message" ? QString("No messages yet") : QString("No notifications yet"));
            saveShot(&card, "inbox_empty_" + kind);
        }
        if (token.isEmpty())
            QVERIFY(service.requests().isEmpty());
    }

    // The close button, reached with the mouse or with Tab, closes the popup as Escape does; a
    // resize fetches nothing again.
    void theCloseButtonAndEscapeCloseThePopup_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button clicked") << "click";
        QTest::newRow("close button from the keyboard") << "tab";
        QTest::newRow("Escape") << "escape";
    }
    void theCloseButtonAndEscapeCloseThePopup()
    {
        QFETCH(QString, how);
        ScratchStore store;
        waitFor(SessionStore::setUserToken("tok"));
        FakeService service;
        service.on("POST", inboxPath("notification"), 200, inboxAnswer("notification", {"false"}));
        ServiceClient client(service.baseUrl());
        MainWindow window(AppSettings::current());
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *page = new QLabel("page");
        window.navigator()->push(page);
        // The guarded pointer turns null once the route is deleted, which is how the test sees
        // that the popup has closed.
        QPointer<PopupCardRoute> route = NotificationCard::open(page, "notification", &client);
        QVERIFY(route);
        auto *card = qobject_cast<NotificationCard *>(route->card());
        QTRY_COMPARE(shownEntries(card).size(), 1);
        QToolButton *close = card->closeButton();
        QVERIFY(close->isVisible());
        QCOMPARE(close->accessibleName(), QString("Close"));
        QCOMPARE(close->toolTip(), QString("Close"));
        QVERIFY(!close->icon().isNull());
        // The button's centre, in the route's coordinates, must lie inside the route, so it can be
        // reached with the mouse.
        QVERIFY(route->rect().contains(close->mapTo(route, close->rect().center())));
        window.resize(window.width() + 120, window.height() + 60);
        // The card follows the route at nine tenths of its width, for example 900 in a route 1000
        // wide.
        QTRY_COMPARE(card->width(), qRound(route->width() * 0.9));
        QCOMPARE(service.requests().size(), 1);

        if (how == "click") {
            QTest::mouseClick(close, Qt::LeftButton);
        } else if (how == "tab") {
            // Tab goes to whichever widget has focus, or to the window if none has, and stops at
            // the button or after six presses.
            for (int i = 0; i < 6 && QApplication::focusWidget() != close; ++i)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), close);
            QTest::keyClick(close, Qt::Key_Space);
        } else {
            // Sent to the window rather than the card, so Escape must work without focusing
            // anything in the popup first.
            QTest::keyClick(&window, Qt::Key_Escape);
        }
        // Retried because the route may be deleted only after further events have run.
        QTRY_VERIFY(route.isNull());
        QCOMPARE(window.navigator()->top(), page);
        QCOMPARE(service.requests().size(), 1); // neither the resize nor the closing fetched again
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_notification_card)
#include "tst_notification_card.moc"
