/*
 * Plays both sides of a bank-linking attempt: the browser that is asked to open a page, and the
 * page that reports back over local HTTP. The fixture records each opened URL, digs the report
 * address out of its query, and sends real requests to it. Handlers turn what they receive into
 * short texts in one list, so a test can compare content and order together. A report address
 * exists only after the link has been opened, so each test opens first and reports afterwards.
 */
#include "platform/browser_plaid_link.h"
#include "platform/link_redirect_receiver.h"
#include "platform/url_launcher.h"
#include "test_support.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QUrlQuery>

namespace {

// The desktop Link with the browser stood in for: it keeps the pages it was asked to open.
struct Fixture {
    QList<QUrl> pages;
    UrlLauncher::TestPlatform browser{[](const QUrl &) { return true; },
                                      [this](const QUrl &url) {
                                          pages << url;
                                          return true;
                                      }};
    BrowserPlaidLink link{QUrl("http://127.0.0.1:8765/plaid-link/")};
    QObject context;
    QStringList heard;
    QNetworkAccessManager network;

    Fixture()
    {
        link.onSuccess(&context, [this](const QString &token, const QJsonObject &metadata) {
            heard << "success " + token + " " + QJsonDocument(metadata).toJson(QJsonDocument::Compact);
        });
        link.onEvent(&context, [this](const QString &name, const QJsonObject &) { heard << "event " + name; });
        link.onExit(&context, [this](const QJsonObject &error, const QJsonObject &) {
            heard << "exit " + error.value("error_code").toString();
        });
    }
    // Without an argument the latest page is used. The address travels percent-encoded inside
    // another URL's query, so it is fully decoded before it is used as a URL.
    QUrl redirect(int page = -1) const
    {
        const QUrl url = pages.value(page < 0 ? pages.size() - 1 : page);
        return QUrl(QUrlQuery(url).queryItemValue("redirect_uri", QUrl::FullyDecoded));
    }
    // What the Link page does: a GET to <redirect><kind>?<fields>.
    int report(const QUrl &redirect, const QString &kind, const QUrlQuery &fields = {})
    {
        // The redirect must end in a slash: "/abc/" with "exit" gives "/abc/exit", while "/abc"
        // would give "/exit".
        QUrl target = redirect.resolved(QUrl(kind));
        target.setQuery(fields);
        QNetworkReply *reply = network.get(QNetworkRequest(target));
        // Waiting runs the event loop, which the request needs in order to finish. On a timeout -1
        // is returned, which no HTTP status can equal.
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }))
            return -1;
        // Lets work still queued after the answer run before the caller looks at what was heard.
        QCoreApplication::processEvents();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }
};

} // namespace

class tst_browser_plaid_link : public QObject {
    Q_OBJECT
private slots:
    void opensThePageForTheTokenWithALoopbackReportAddress()
    {
        Fixture f;
        // The "&" in the token would end the field early if it were put into the query unencoded.
        f.link.open({"link-sandbox-a&b", false});
        QCOMPARE(f.pages.size(), 1);
        const QUrl page = f.pages[0];
        QCOMPARE(page.adjusted(QUrl::RemoveQuery), QUrl("http://127.0.0.1:8765/plaid-link/"));
        QCOMPARE(QUrlQuery(page).queryItemValue("token", QUrl::FullyDecoded), QString("link-sandbox-a&b"));
        const QUrl redirect = f.redirect();
        QCOMPARE(redirect.host(), QString("127.0.0.1"));
        QVERIFY(redirect.path().size() > 30); // carries the attempt's secret
        // Opening alone produces this event; no report has been sent yet.
        QCOMPARE(f.heard, QStringList{"event OPEN"});
    }

    void reportsReachTheHandlers()
    {
        Fixture f;
        f.link.open({"t1", false});
        const QUrl redirect = f.redirect();
        // An event is answered with 204 and leaves the attempt open, so the same address still
        // accepts the outcome below.
        QCOMPARE(f.report(redirect, "event", QUrlQuery{{"event_name", "SELECT_INSTITUTION"}}), 204);
        // As a browser sends a form: "+" for a space, the rest %-encoded.
        const QString metadata = "%7B%22institution%22%3A%7B%22name%22%3A%22Bank+%2B+Co+%26+Sons%22%7D%7D";
        // "Bank+%2B+Co+%26+Sons" must become "Bank + Co & Sons": a plain "+" is a space, and only
        // "%2B" is a plus sign.
        QCOMPARE(f.report(redirect, "connected", QUrlQuery("public_token=public-sandbox-1&metadata=" + metadata)), 200);
        QCOMPARE(f.heard, (QStringList{"event OPEN", "event SELECT_INSTITUTION",
                                       R"(success public-sandbox-1 {"institution":{"name":"Bank + Co & Sons"}})"}));
        // An attempt has one outcome: a second report for it is refused.
        QCOMPARE(f.report(redirect, "exit"), 404);
        QCOMPARE(f.heard.size(), 3);
    }

    // Only the address of the latest attempt is heard; a made-up or an old one is refused.
    void reportsToAnyOtherAddressAreRefused()
    {
        Fixture f;
        f.link.open({"t1", false});
        const QUrl first = f.redirect();
        f.link.open({"t2", false});
        const QUrl second = f.redirect();
        QVERIFY(first != second);
        f.heard.clear();
        QCOMPARE(f.report(first, "connected", QUrlQuery{{"public_token", "x"}}), 404);
        // Host and port stay those of the live attempt, so the path is the only thing wrong.
        QUrl forged = second;
        forged.setPath("/0123456789abcdef0123456789abcdef/");
        QCOMPARE(f.report(forged, "connected"), 404);
        // The right address with an unknown kind is refused too, yet it does not use up the
        // attempt: the exit below is still accepted.
        QCOMPARE(f.report(second, "unknown"), 404);
        QVERIFY(f.heard.isEmpty());
        QCOMPARE(f.report(second, "exit", QUrlQuery{{"error", R"({"error_code":"USER_EXIT"})"}}), 200);
        QCOMPARE(f.heard, QStringList{"exit USER_EXIT"});
    }

    // Without a browser the exit hands over the Link page's address, for the user to open by hand;
    // the attempt stays open, so that page's reports are still taken.
    void aBrowserThatCannotOpenHandsOverTheAddress()
    {
        Fixture f;
        // Takes over from the fixture's browser while it lives; being declared later, it is
        // destroyed first.
        UrlLauncher::TestPlatform noBrowser([](const QUrl &) { return false; }, [](const QUrl &) { return false; });
        QJsonObject exitError;
        // Replaces the fixture's exit handler, which is why no exit text appears in the list at
        // the end.
        f.link.onExit(&f.context, [&](const QJsonObject &error, const QJsonObject &) { exitError = error; });
        // Has to be set before open(); the test also fails if this warning never comes.
        QTest::ignoreMessage(QtWarningMsg, "bank linking could not be opened in the browser");
        f.link.open({"t1", false});
        QCOMPARE(exitError.value("error_code").toString(), QString("LINK_NOT_OPENED"));
        const QUrl page(exitError.value("link_page").toString());
        QCOMPARE(page.host(), QString("127.0.0.1"));
        QCOMPARE(QUrlQuery(page).queryItemValue("token"), QString("t1"));
        const QUrl redirect(QUrlQuery(page).queryItemValue("redirect_uri", QUrl::FullyDecoded));
        QCOMPARE(f.report(redirect, "connected", QUrlQuery{{"public_token", "p1"}, {"metadata", "{}"}}), 200);
        // No "event OPEN" here, since the page was never opened.
        QCOMPARE(f.heard, QStringList{"success p1 {}"});
    }

    void formFieldsAreReadAsABrowserWritesThem()
    {
        // In "x+y%2B1" the "+" turns into a space before "%2B" is decoded, giving "x y+1". The
        // first "a" wins over the later one, a name without "=" still counts as present, and an
        // empty name is kept.
        const auto fields = LinkRedirectReceiver::formFields("a=x+y%2B1&b=%26%3D&flag&a=second&=v&c=");
        QCOMPARE(fields.value("a"), QString("x y+1"));
        QCOMPARE(fields.value("b"), QString("&="));
        QVERIFY(fields.contains("flag"));
        QCOMPARE(fields.value(""), QString("v"));
        QCOMPARE(fields.value("c"), QString(""));
    }

    void handlersOfAContextThatIsGoneAreDropped()
    {
        Fixture f;
        auto *context = new QObject;
        int calls = 0;
        f.link.onEvent(context, [&](const QString &, const QJsonObject &) { ++calls; });
        // Gone before the event is raised, so the count must stay 0 and nothing may be called
        // through the dead context.
        delete context;
        f.link.open({"t1", false});
        QCOMPARE(calls, 0);
    }
};

// Creates a GUI application object when Qt's GUI modules are linked in.
QTEST_MAIN(tst_browser_plaid_link)
#include "tst_browser_plaid_link.moc"
