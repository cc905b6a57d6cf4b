#include "core/app_settings.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "payments/proceed_to_plaid.h"
#include "platform/browser_plaid_link.h"
#include "platform/main_window.h"
#include "platform/plaid_link.h"
#include "platform/url_launcher.h"
#include "test_support.h"
#include "toolkit/navigator.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString kLinkToken = QStringLiteral("/orvo-api/get-link-token/");

// Stands in for Plaid Link: records each opening and lets the test play Link's reports.
class FakePlaidLink : public PlaidLink {
public:
    // Kept in the order of opening, so the index tells which tap a configuration belongs to.
    QList<LinkTokenConfiguration> opened;

    void open(const LinkTokenConfiguration &configuration) override { opened << configuration; }
    void succeed(const QString &publicToken, const QJsonObject &metadata) { reportSuccess(publicToken, metadata); }
    // Like its neighbours, it hands the report to the base class, so whoever listens to PlaidLink
    // is reached without a real Link.
    void event(const QString &name) { reportEvent(name, {}); }
    void exit() { reportExit({{"error_code", "USER_EXIT"}}, {}); }
};

struct Screen {
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};
    FakePlaidLink link;
    PlaidLink::TestPlatform platform;
    MainWindow window{AppSettings::current()};
    // A plain page underneath, so that going back from the page under test has somewhere to land.
    QWidget *below = new QWidget;
    // Made in the constructor's body rather than here, after the token is stored and the window is
    // shown.
    ProceedToPlaid *page = nullptr;

    // Link is the fake above, or `standIn` (the desktop's own, say).
    explicit Screen(const QString &token = QStringLiteral("tok"), PlaidLink *standIn = nullptr)
        : platform(standIn ? standIn : &link)
    {
        SessionStore::setUserToken(token);
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.navigator()->push(below);
        page = new ProceedToPlaid(&client);
        window.navigator()->push(page);
    }
    void proceed() const { QTest::mouseClick(page->proceedButton(), Qt::LeftButton); }
};

void enablePlaidDebug(QLoggingCategory *category)
{
    // Qt calls the filter once for each logging category. It turns debug output on for this one
    // and leaves the others as they are.
    if (qstrcmp(category->categoryName(), "orvotally.plaid") == 0)
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

class tst_proceed_to_plaid : public QObject {
    Q_OBJECT
private slots:
    void explainsLinkingBeforeItStarts()
    {
        Screen s;
        QStringList texts;
        // Labels that are hidden or empty are left out, so the list holds what a user can read. It
        // is compared as a whole, which fixes the order of the paragraphs as well as their words.
        for (QLabel *label : s.page->findChildren<QLabel *>())
            if (label->isVisibleTo(s.page) && !label->text().isEmpty())
                texts << label->text();
        QCOMPARE(
            texts,
            (QStringList{
                "Link bank account to Orvotally",
                "View your bank account balance in real time and conveniently pay your bills directly from the app.",
                "Please note that Orvotally uses Plaid to securely link your bank account. The security of your data "
                "is "
                "therefore guaranteed.",
                "By clicking on the button below, you agree to link your bank account with Orvotally. You will be "
                "redirected "
                "to an external page to complete the process."}));
        QCOMPARE(s.page->proceedButton()->text(), QString("Proceed to Link Bank Account"));
        // A stray request would need a moment to arrive, so the check for none comes after a short
        // wait.
        QTest::qWait(50);
        QVERIFY(s.service.requests().isEmpty()); // nothing is fetched before the tap
        saveShot(&s.window, "proceed_to_plaid");
        QTest::mouseClick(s.page->backButton(), Qt::LeftButton);
        QCOMPARE(s.window.navigator()->top(), s.below);
    }

    // Each tap fetches its own token and opens Link with it, Link's loading state shown.
    void everyTapOpensLinkWithAFreshToken()
    {
        Screen s;
        int issued = 0;
        // The counter rises with each request, so the answers carry link-sandbox-1, then
        // link-sandbox-2. A token reused from the first tap would show up in the second opening.
        s.service.on("GET", kLinkToken, [&](const FakeService::Request &) {
            return FakeService::Response{200, QByteArray(R"({"link_token": "link-sandbox-)")
                                                  + QByteArray::number(++issued) + "\"}"};
        });
        s.proceed();
        // The second tap waits for the first opening; otherwise the two fetches could overlap and
        // the order of the tokens would not be certain.
        QVERIFY(QTest::qWaitFor([&] { return s.link.opened.size() == 1; }));
        s.proceed();
        QVERIFY(QTest::qWaitFor([&] { return s.link.opened.size() == 2; }));
        QCOMPARE(s.link.opened[0].token, QString("link-sandbox-1"));
        QCOMPARE(s.link.opened[1].token, QString("link-sandbox-2"));
        QVERIFY(!s.link.opened[1].noLoadingState);
        QCOMPARE(s.page->linkTokenConfiguration().token, QString("link-sandbox-2"));
        QCOMPARE(s.service.requestsTo(kLinkToken).size(), 2);
    }

    // Link stays closed, and the screen says why; the button works again for another try.
    void failuresLeaveLinkClosedAndSayWhy_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        // The answer here is a good one, so the refusal can come only from the session. In the
        // next row the body is good too and the status alone makes it fail.
        QTest::newRow("no stored token") << "" << 200 << QByteArray(R"({"link_token": "link-sandbox-1"})")
                                         << "You are not signed in. Sign in and try again.";
        QTest::newRow("500") << "tok" << 500 << QByteArray(R"({"link_token": "link-sandbox-1"})")
                             << "The service answered with an error (500). Try again later.";
        // The status is 200 and a link_token is present, yet its text is a failure message, so it
        // must not be passed to Link as a token.
        QTest::newRow("the service's failure word")
            << "tok" << 200 << QByteArray(R"({"link_token": "error creating link token"})")
            << "The service could not start bank linking. Try again later.";
    }
    void failuresLeaveLinkClosedAndSayWhy()
    {
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        Screen s{token};
        s.service.on("GET", kLinkToken, status, body);
        s.proceed();
        QLabel *shown = nullptr;
        // The assignment is repeated until the label exists, so afterwards the pointer can be used
        // without a second search.
        QTRY_VERIFY((shown = s.window.navigator()->findChild<QLabel *>("failureReason")));
        QCOMPARE(shown->text(), reason);
        QCOMPARE(s.window.navigator()->findChild<QLabel *>("failureWhat")->text(),
                 QString("Could not open bank linking."));
        QVERIFY(s.link.opened.isEmpty());
        QCOMPARE(s.window.navigator()->top(), s.page);
        QVERIFY(s.page->proceedButton()->isEnabled());
        QCOMPARE(s.page->proceedButton()->text(), QString("Proceed to Link Bank Account"));
    }

    // Success writes the metadata to the debug log; no report changes the screen or calls the service.
    // With no browser to show Link, the screen says so and shows the page's address to copy.
    void linkThatNoBrowserCanShowIsGivenToCopy()
    {
        // Both launch functions report failure for as long as this object lives. It and the
        // desktop Link are declared before the Screen, so they outlive the page that uses them.
        UrlLauncher::TestPlatform noBrowser([](const QUrl &) { return false; }, [](const QUrl &) { return false; });
        BrowserPlaidLink desktopLink{QUrl("https://link.example.test/")};
        Screen s(QStringLiteral("tok"), &desktopLink);
        s.service.on("GET", kLinkToken, 200, R"({"link_token": "link-sandbox-7"})");
        // Has to be registered before the tap. Qt Test also fails the test if the announced
        // warning never comes.
        QTest::ignoreMessage(QtWarningMsg, "bank linking could not be opened in the browser");
        s.proceed();
        QLineEdit *address = nullptr;
        QTRY_VERIFY((address = s.window.findChild<QLineEdit *>("unopenedAddress")));
        // Only the beginning is compared; what follows the scheme of redirect_uri is left open.
        QVERIFY(address->text().startsWith("https://link.example.test/?token=link-sandbox-7&redirect_uri=http"));
        QCOMPARE(s.window.findChild<QLabel *>("unopenedProblem")->text(),
                 QString("No browser could be opened for bank linking."));
        saveShot(&s.window, "bank-link-unopened");
    }

    void linkReportsLeaveTheScreenAsItWas()
    {
        Screen s;
        s.service.on("GET", kLinkToken, 200, R"({"link_token": "link-sandbox-1"})");
        s.proceed();
        QVERIFY(QTest::qWaitFor([&] { return s.link.opened.size() == 1; }));
        // Counted after the token has been fetched, so any later increase would be caused by
        // Link's reports.
        const int requests = s.service.requests().size();

        const QJsonObject metadata{{"institution", QJsonObject{{"name", "First Platypus Bank"}}},
                                   {"link_session_id", "s1"}};
        // The category's debug output must be on before the success is reported, or the expected
        // line would never be written.
        QLoggingCategory::CategoryFilter previous = QLoggingCategory::installFilter(enablePlaidDebug);
        // QJsonObject keeps its keys sorted, so the compact text is always the same: "institution"
        // comes before "link_session_id".
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable("This is: " + QJsonDocument(metadata).toJson(QJsonDocument::Compact)));
        s.link.event("HANDOFF");
        s.link.succeed("public-sandbox-1", metadata);
        s.link.exit();
        QLoggingCategory::installFilter(previous);

        QTest::qWait(50);
        QCOMPARE(s.window.navigator()->top(), s.page);
        QVERIFY(s.window.navigator()->overlays().isEmpty());
        QCOMPARE(s.service.requests().size(), requests);
    }

    // Link outlives the screen; a report that comes after the screen has gone reaches nothing.
    void reportsAfterTheScreenIsGoneAreDropped()
    {
        Screen s;
        s.service.on("GET", kLinkToken, 200, R"({"link_token": "link-sandbox-1"})");
        s.proceed();
        QVERIFY(QTest::qWaitFor([&] { return s.link.opened.size() == 1; }));
        QPointer<QWidget> page = s.page;
        s.window.navigator()->pop();
        // The popped page may be deleted a little later, and the reports below only prove
        // something once it is really gone.
        QVERIFY(QTest::qWaitFor([&] { return page.isNull(); }));
        QLoggingCategory::CategoryFilter previous = QLoggingCategory::installFilter(enablePlaidDebug);
        // A message handler is a plain function pointer, so the lambda cannot capture; a static
        // variable is reachable without that. It keeps its value between runs, hence the reset on
        // the next line.
        static int lines = 0;
        lines = 0;
        // ignoreMessage() would demand that the line appears, while here it must not, so the lines
        // are counted instead. Other messages are swallowed while this handler is installed.
        const QtMessageHandler before =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
                if (text.startsWith("This is: "))
                    ++lines;
            });
        s.link.succeed("public-sandbox-1", {{"link_session_id", "s1"}});
        s.link.event("EXIT");
        s.link.exit();
        // The handler and the filter are put back before the compare, which returns from the
        // function when it fails and would otherwise leave both installed.
        qInstallMessageHandler(before);
        QLoggingCategory::installFilter(previous);
        QCOMPARE(lines, 0);
    }
};

QTEST_MAIN(tst_proceed_to_plaid)
#include "tst_proceed_to_plaid.moc"
