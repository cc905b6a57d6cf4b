/*
 * Runs ServiceClient against FakeService and checks what is sent, what counts as an answer and
 * what is refused. A typical test registers answers on the fake, points a client at its base URL,
 * starts a call, waits for the Task, then compares both the result and the requests the fake
 * recorded. A complete HTTP answer finishes the task whatever its error status; a lost connection,
 * a redirect of a service call or too large a body fails it. Stored tokens come from SessionStore,
 * which is shared state, so a ScratchStore is made before a token is set. Logo downloads follow
 * their own redirect rules and carry no token.
 */
#include "core/network_transport.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTest>

#include <algorithm>

namespace {
FakeService::Response redirectTo(int status, const QUrl &target)
{
    // The body is there to show that a redirect page is not handed on as an answer. The target is
    // percent-encoded, since a header has to be plain ASCII.
    FakeService::Response response{status, "<a>moved</a>", "text/html"};
    response.headers = {{"Location", target.toEncoded()}};
    return response;
}
} // namespace

class tst_service_client : public QObject {
    Q_OBJECT

    ServiceReply replyOf(const Task<ServiceReply> &task)
    {
        // The result is read only once the task has finished and is done. A failure becomes a
        // default reply and its reason is lost, so tests that expect a failure keep the task and
        // look at its result themselves.
        if (!waitFor(task) || !task.result().isDone())
            return {};
        return task.result().value();
    }

private slots:
    void addressesCarryTheBillerSegment()
    {
        // Nothing is sent here. The base has no slash at its end and the biller id becomes a path
        // segment of its own, closed by a slash like the rest.
        ServiceClient client(QUrl("https://api.orvotally.com"));
        QCOMPARE(client.endpointUrl("login/").toString(), QString("https://api.orvotally.com/orvo-api/login/"));
        QCOMPARE(client.endpointUrl("get-biller-payment-details/", 12).toString(),
                 QString("https://api.orvotally.com/orvo-api/get-biller-payment-details/12/"));
    }

    void tokenRules_data()
    {
        QTest::addColumn<QString>("storedToken");
        // The enum travels through the table as an int and is cast back where the call is made.
        QTest::addColumn<int>("rule");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QByteArray>("authorization"); // "-" for no header at all
        QTest::newRow("login: none") << "abc" << int(TokenRule::None) << true << QByteArray("-");
        QTest::newRow("stored") << "abc" << int(TokenRule::Stored) << true << QByteArray("Token abc");
        // Without a stored token this rule sends nothing, and the reply says it was skipped. The
        // rule in the next row sends all the same, with "Token " and nothing after it.
        QTest::newRow("stored, none kept: not sent") << "" << int(TokenRule::Stored) << false << QByteArray("-");
        QTest::newRow("sent even empty") << "" << int(TokenRule::StoredEvenEmpty) << true << QByteArray("Token ");
        QTest::newRow("sent even empty, kept")
            << "abc" << int(TokenRule::StoredEvenEmpty) << true << QByteArray("Token abc");
    }
    void tokenRules()
    {
        QFETCH(QString, storedToken);
        QFETCH(int, rule);
        QFETCH(bool, sent);
        QFETCH(QByteArray, authorization);
        ScratchStore store;
        // The write is not waited for: the store shows a new token at once, so the call below
        // already sees it.
        if (!storedToken.isEmpty())
            SessionStore::setUserToken(storedToken);
        FakeService service;
        service.on("POST", "/orvo-api/edit-profile-details/", 200, R"({"verdict":"ok"})");
        ServiceClient client(service.baseUrl());

        const ServiceReply reply = replyOf(client.post("edit-profile-details/", {{"a", "1"}}, TokenRule(rule)));
        QCOMPARE(reply.skipped, !sent);
        if (!sent) {
            // A request sent by mistake needs a moment to arrive; without the wait the count could
            // be 0 simply because it was read too early.
            QTest::qWait(50);
            QCOMPARE(service.requests().size(), 0);
            return;
        }
        QCOMPARE(reply.status, 200);
        QCOMPARE(service.requests().size(), 1);
        const auto &request = service.requests().first();
        // No header at all is checked apart from its value, because an empty header would still be
        // a header.
        if (authorization == "-")
            QVERIFY(!request.hasHeader("authorization"));
        else
            QCOMPARE(request.header("authorization"), authorization);
    }

    void formsAreUrlEncodedUtf8InTheirOrder()
    {
        ScratchStore store;
        FakeService service;
        service.on("POST", "/orvo-api/register/", 200, R"({"error":"false","user_id":"9"})");
        ServiceClient client(service.baseUrl());
        // Each value breaks a careless encoding: a bare + would be read as a space, & and = would
        // split the field, ë shows whether UTF-8 is used, and the outer spaces of the password
        // must survive.
        const FormFields fields{{"username", "zoë+1@x.test"}, {"email", "a b&c=d"}, {"password", " p@ss/word "}};
        QVERIFY(replyOf(client.post("register/", fields, TokenRule::None)).ok());
        const auto &request = service.requests().first();
        QCOMPARE(request.method, QString("POST"));
        // Only the start is compared, because the charset follows the type in the same header.
        QVERIFY(request.header("content-type").startsWith("application/x-www-form-urlencoded"));
        QVERIFY(request.header("content-type").contains("UTF-8"));
        QCOMPARE(request.fieldNames(), (QStringList{"username", "email", "password"}));
        for (const auto &[key, value] : fields)
            QCOMPARE(request.field(key), value);
    }

    void onlyStatus200Succeeds_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("201") << 201;
        QTest::newRow("204") << 204;
        // QNetworkReply reports statuses from 400 up as errors although an answer came. The client
        // has to tell these from a lost connection, so the rows cover several of them, the two
        // that ask for credentials included.
        QTest::newRow("400") << 400;
        QTest::newRow("401") << 401;
        QTest::newRow("407") << 407;
        QTest::newRow("418") << 418;
        QTest::newRow("500") << 500;
    }
    void onlyStatus200Succeeds()
    {
        QFETCH(int, status);
        ScratchStore store;
        SessionStore::setUserToken("abc");
        FakeService service;
        service.on("GET", "/orvo-api/bill-profile/", status, R"([{"kept":"body"}])");
        ServiceClient client(service.baseUrl());
        Task<ServiceReply> task = client.get("bill-profile/", TokenRule::Stored);
        QVERIFY(waitFor(task));
        // Any HTTP answer is a reply (its body kept); only the status says whether it succeeded.
        QVERIFY(task.result().isDone());
        QCOMPARE(task.result().value().status, status);
        QCOMPARE(task.result().value().ok(), status == 200);
        // A 204 answer has no body by the HTTP standard, so there is none to compare.
        if (status != 204)
            QCOMPARE(task.result().value().body, QByteArray(R"([{"kept":"body"}])"));
    }

    void transportFailuresFailTheTask()
    {
        ScratchStore store;
        SessionStore::setUserToken("abc");
        QTcpServer closed;
        // Port 0 lets the system pick a free port. The number is read before closing, since a
        // closed server no longer reports it, and a connection to that port is then refused.
        closed.listen(QHostAddress::LocalHost, 0);
        const quint16 port = closed.serverPort();
        closed.close();
        ServiceClient refused(QUrl(QString("http://127.0.0.1:%1").arg(port)));
        Task<ServiceReply> task = refused.get("bill-profile/", TokenRule::Stored);
        QVERIFY(waitFor(task));
        QVERIFY(task.result().isFailed());
        QCOMPARE(task.result().error(), QString("Can't reach Orvotally. Check your connection and try again."));

        // A service that never answers is given up after the client's time-out.
        FakeService silent;
        silent.hold();
        // The client gives up after 300 ms while the test waits up to 3000, so it is the client's
        // own time-out that ends the call.
        ServiceClient impatient(silent.baseUrl(), 300);
        Task<ServiceReply> waiting = impatient.get("bill-profile/", TokenRule::Stored);
        QVERIFY(waitFor(waiting, 3000));
        QVERIFY(waiting.result().isFailed());
        QCOMPARE(waiting.result().error(), QString("Can't reach Orvotally. Check your connection and try again."));
    }

    // The status came, but the connection closed before the whole body: what arrived is not
    // the answer, whatever its status.
    void aReplyCutShortFails_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("500") << 500;
    }
    void aReplyCutShortFails()
    {
        QFETCH(int, status);
        ScratchStore store;
        SessionStore::setUserToken("abc");
        FakeService service;
        FakeService::Response cut{status, R"([{"kept":"body"}])", "application/json"};
        cut.delivery = FakeService::Delivery::CutShort;
        // Of the 17 bytes only the first 8 arrive, which are [{"kept" and not valid JSON. A whole
        // answer with status 500 would be a reply; a cut one is a failure even with status 200.
        cut.cutAfter = 8;
        service.on("GET", "/orvo-api/bill-profile/", cut);
        ServiceClient client(service.baseUrl());
        Task<ServiceReply> task = client.get("bill-profile/", TokenRule::Stored);
        QVERIFY(waitFor(task));
        QVERIFY(task.result().isFailed());
    }

    // The token, and for payments the card fields, must reach no address but the service's, and
    // a form must never be posted twice: a redirect is not followed and counts as no answer.
    void serviceCallsFollowNoRedirect_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("toItself"); // the Location names the service itself, not another one
        QTest::newRow("GET 302") << "get" << 302 << false;
        QTest::newRow("GET 307") << "get" << 307 << false;
        // The two statuses tempt a client differently: after 302 many repeat a POST as a GET
        // without the form, while 307 and 308 call for the same POST with its body again.
        QTest::newRow("POST 302") << "post" << 302 << false;
        QTest::newRow("POST 307") << "post" << 307 << false;
        QTest::newRow("POST 308 to itself") << "post" << 308 << true;
        QTest::newRow("POST with a new token 307") << "postWithToken" << 307 << false;
    }
    void serviceCallsFollowNoRedirect()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(bool, toItself);
        ScratchStore store;
        SessionStore::setUserToken("abc");
        FakeService elsewhere;
        FakeService service;
        FakeService &target = toItself ? service : elsewhere;
        for (const char *method : {"GET", "POST"})
            target.on(method, "/taken/", 200, R"({"verdict":"ok"})");
        const QString path = "/orvo-api/pay-with-card/";
        service.on(call == "get" ? "GET" : "POST", path,
                   redirectTo(status, target.baseUrl().resolved(QUrl("/taken/"))));
        ServiceClient client(service.baseUrl());

        const FormFields card{{"card_number", "4242424242424242"}, {"cvc", "123"}};
        // The first two calls take the token from the store; the last is given one directly. None
        // of the three may follow the redirect.
        Task<ServiceReply> task = call == "get"    ? client.get("pay-with-card/", TokenRule::Stored)
                                  : call == "post" ? client.post("pay-with-card/", card, TokenRule::Stored)
                                                   : client.postWithToken("pay-with-card/", card, "fresh");
        QVERIFY(waitFor(task));
        QVERIFY(task.result().isFailed());
        // The service was reached, so the message speaks of an answer that could not be read, not
        // of the connection.
        QCOMPARE(task.result().error(), QString("The service's answer could not be read. Try again later."));
        // When the redirect leads back to the service itself, a followed one would show up here as
        // a second request.
        QCOMPARE(service.requests().size(), 1);
        QCOMPARE(service.requests().first().path, path);
        if (!toItself)
            QVERIFY(elsewhere.requests().isEmpty());
    }

    // An answer that would not end, or announces more than the limit, is cut off; the service
    // sees the connection closed instead of being read to the end.
    void anAnswerPastTheLimitIsCutOff_data()
    {
        QTest::addColumn<bool>("logo");
        QTest::addColumn<qint64>("announced"); // the Content-Length; 0: none, sent until closed
        // Without an announced length the client has to count the bytes as they come; an announced
        // one already exceeds the limit in the header. Both ways must end the call.
        QTest::newRow("service answer, no length") << false << qint64(0);
        QTest::newRow("service answer, 100 MB announced") << false << qint64(100) * 1024 * 1024;
        QTest::newRow("logo, no length") << true << qint64(0);
        QTest::newRow("logo, 100 MB announced") << true << qint64(100) * 1024 * 1024;
    }
    void anAnswerPastTheLimitIsCutOff()
    {
        QFETCH(bool, logo);
        QFETCH(qint64, announced);
        ScratchStore store;
        SessionStore::setUserToken("abc");
        FakeService service;
        FakeService::Response endless{200, {}, logo ? "image/png" : "application/json"};
        endless.delivery = FakeService::Delivery::Endless;
        endless.announcedLength = announced;
        service.on("GET", logo ? "/media/huge.png" : "/orvo-api/bill-profile/", endless);
        ServiceClient client(service.baseUrl());
        const qint64 limit = 256 * 1024;
        // The limits are set before the call, both to 256 KB, so the same figure holds for a
        // service answer and for a logo.
        client.setLimits({limit, limit});

        bool failed = false;
        if (logo) {
            Task<QByteArray> task = client.download(service.baseUrl().resolved(QUrl("/media/huge.png")));
            QVERIFY(waitFor(task, 10000));
            failed = task.result().isFailed();
        } else {
            Task<ServiceReply> task = client.get("bill-profile/", TokenRule::Stored);
            QVERIFY(waitFor(task, 10000));
            failed = task.result().isFailed();
        }
        QVERIFY(failed);
        // The fake learns of the closed connection only when its own events are handled, which may
        // be after the task has failed, so the check is repeated for a while.
        QTRY_COMPARE(service.endlessClosedByClient(), 1);
        // Whatever the socket buffers held on the way, far from all that was announced.
        QVERIFY2(service.endlessBytesSent() < 32 * 1024 * 1024,
                 qPrintable(QString::number(service.endlessBytesSent())));
    }

    // A small compressed body that unpacks past the limit is cut off all the same.
    void aCompressedAnswerIsBoundedByWhatItUnpacksTo_data()
    {
        QTest::addColumn<bool>("logo");
        QTest::newRow("service answer") << false;
        QTest::newRow("logo") << true;
    }
    void aCompressedAnswerIsBoundedByWhatItUnpacksTo()
    {
        QFETCH(bool, logo);
        ScratchStore store;
        FakeService service;
        // qCompress puts four bytes with the length before the zlib data; without them it is what
        // HTTP calls deflate. Eight million equal characters pack to a few kilobytes, far below
        // the limit, so counting only the bytes received would let this body through.
        FakeService::Response packed{200, qCompress(QByteArray(8 * 1000 * 1000, '0')).mid(4), "application/json"};
        packed.headers = {{"Content-Encoding", "deflate"}};
        service.on("GET", "/orvo-api/terms/", packed);
        service.on("GET", "/media/logo.png", packed);
        ServiceClient client(service.baseUrl());
        client.setLimits({256 * 1024, 256 * 1024});
        if (logo) {
            Task<QByteArray> task = client.download(service.baseUrl().resolved(QUrl("/media/logo.png")));
            QVERIFY(waitFor(task));
            // The unpacked 8,000,000 bytes are about thirty times the 262,144 allowed.
            QVERIFY(task.result().isFailed());
        } else {
            Task<ServiceReply> task = client.get("terms/", TokenRule::None);
            QVERIFY(waitFor(task));
            QVERIFY(task.result().isFailed());
        }
    }

    void anAnswerOfExactlyTheLimitArrivesWhole()
    {
        ScratchStore store;
        const QByteArray body(100 * 1024, 'b');
        FakeService service;
        service.on("GET", "/orvo-api/terms/", 200, body);
        service.on("GET", "/media/logo.png", 200, body);
        ServiceClient client(service.baseUrl());
        // The limit is inclusive: a body of 102,400 bytes under a limit of 102,400 must pass, so
        // cutting off at "equal or more" would fail here.
        client.setLimits({body.size(), body.size()});
        const ServiceReply reply = replyOf(client.get("terms/", TokenRule::None));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, body);
        Task<QByteArray> logo = client.download(service.baseUrl().resolved(QUrl("/media/logo.png")));
        QVERIFY(waitFor(logo));
        QVERIFY(logo.result().isDone());
        QCOMPARE(logo.result().value(), body);
    }

    // However an answer arrives (its length announced or not, in one piece or many), its body
    // comes whole.
    void anAnswerArrivesWhole_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("announced");
        // The sizes run from an empty body, which must still count as an answer, to 3 MB, too much
        // to be expected in a single read.
        for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(5000), qsizetype(3) * 1024 * 1024}) {
            for (const bool announced : {true, false}) {
                // The casts make the argument match %lld whatever type qsizetype is on the
                // platform.
                QTest::addRow("%lld bytes, %s", qlonglong(size), announced ? "announced" : "until closed")
                    << size << announced;
            }
        }
    }
    void anAnswerArrivesWhole()
    {
        QFETCH(qsizetype, size);
        QFETCH(bool, announced);
        ScratchStore store;
        // The bytes are undefined until the loop below fills them. A running alphabet shows a
        // piece that is missing or out of place, which a single repeated letter would hide if the
        // length were right.
        QByteArray body(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            body[i] = char('a' + i % 26);
        FakeService service;
        FakeService::Response response{200, body, "application/json"};
        // With UntilClosed the end of the body is marked only by the closed connection, which here
        // has to count as complete, unlike an answer that falls short of its announced length.
        response.delivery = announced ? FakeService::Delivery::Whole : FakeService::Delivery::UntilClosed;
        service.on("GET", "/orvo-api/terms/", response);
        ServiceClient client(service.baseUrl());
        ServiceReply reply = replyOf(client.get("terms/", TokenRule::None));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, body);
    }

    void logoRedirectTargets_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("followed");
        const QString loopback = "http://127.0.0.1:8000/media/logo.png";
        // The table amounts to this: https may be reached from anywhere, plain http only from
        // loopback to loopback, and no other scheme or address with a user name at all.
        QTest::newRow("https elsewhere") << loopback << "https://cdn.example.com/logo.png" << true;
        QTest::newRow("https to https") << "https://api.orvotally.com/m/a.png"
                                        << "https://cdn.example.com/a.png" << true;
        QTest::newRow("http 127.0.0.1") << loopback << "http://127.0.0.1:9000/logo.png" << true;
        QTest::newRow("http in 127/8") << loopback << "http://127.4.5.6/logo.png" << true;
        QTest::newRow("http ::1") << loopback << "http://[::1]:9000/logo.png" << true;
        // Host names do not depend on case, so LOCALHOST has to count as localhost.
        QTest::newRow("http localhost") << "http://localhost:8000/a.png"
                                        << "http://LOCALHOST:9000/logo.png" << true;
        QTest::newRow("http elsewhere") << loopback << "http://cdn.example.com/logo.png" << false;
        QTest::newRow("http private network") << loopback << "http://192.168.1.10/logo.png" << false;
        // The name only begins with localhost; comparing the start of the host would wrongly take
        // it for this machine.
        QTest::newRow("http localhost lookalike") << loopback << "http://localhost.example.com/logo.png" << false;
        // Loopback alone is not enough as a target: the redirect must start there too, so a remote
        // host cannot send the client to a port on this machine.
        QTest::newRow("remote host to a local port") << "https://cdn.example.com/a.png"
                                                     << "http://127.0.0.1:631/" << false;
        QTest::newRow("user name") << loopback << "https://user:pw@cdn.example.com/logo.png" << false;
        QTest::newRow("file") << loopback << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << loopback << "ftp://cdn.example.com/logo.png" << false;
    }
    void logoRedirectTargets()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, followed);
        // The rule is a static function of the two addresses, so it is tested without any
        // connection.
        QCOMPARE(ServiceClient::downloadRedirectAllowed(QUrl(from), QUrl(to)), followed);
    }

    // The first address too: https, or plain http to this machine. The others fail at once.
    void logoAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("http elsewhere") << "http://cdn.example.com/logo.png";
        QTest::newRow("http private network") << "http://192.168.1.10/logo.png";
        QTest::newRow("user name") << "https://user:pw@cdn.example.com/logo.png";
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("no host") << "https:///logo.png";
    }
    void logoAddresses()
    {
        QFETCH(QString, address);
        // The base address is never contacted; the client just needs one.
        ServiceClient client(QUrl("http://127.0.0.1:9"));
        const Task<QByteArray> task = client.download(QUrl(address));
        // There is no wait before this check: the address is refused within the call itself,
        // before anything could be sent.
        QVERIFY(task.isFinished());
        QVERIFY(task.result().isFailed());
    }

    void aLogoFollowsARedirectToAnotherLoopbackServiceWithoutTheToken_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("302") << 302;
        QTest::newRow("307") << 307;
    }
    void aLogoFollowsARedirectToAnotherLoopbackServiceWithoutTheToken()
    {
        QFETCH(int, status);
        ScratchStore store;
        SessionStore::setUserToken("abc");
        // A second fake has its own port and so counts as another service, though both run on
        // loopback.
        FakeService logos;
        logos.on("GET", "/logo.png", {200, "png-bytes", "image/png"});
        FakeService service;
        service.on("GET", "/media/logo.png", redirectTo(status, logos.baseUrl().resolved(QUrl("/logo.png"))));
        ServiceClient client(service.baseUrl());
        Task<QByteArray> task = client.download(service.baseUrl().resolved(QUrl("/media/logo.png")));
        QVERIFY(waitFor(task));
        QVERIFY2(task.result().isDone(), qPrintable(task.result().error()));
        QCOMPARE(task.result().value(), QByteArray("png-bytes"));
        QCOMPARE(logos.requests().size(), 1);
        // A token is stored, so there is one that could be sent. It must be missing from the first
        // request too, although that goes to the service itself.
        QVERIFY(!service.requests().first().hasHeader("authorization"));
        QVERIFY(!logos.requests().first().hasHeader("authorization"));
    }

    // A host that is not loopback can only be reached here through a proxy: the fake plays one,
    // and so sees whatever request the client would send to that host.
    void aLogoRedirectToPlainHttpElsewhereFails()
    {
        FakeService proxy;
        // Nothing has to listen on port 8000, because the proxy takes the request in its place.
        const QString start = "http://127.0.0.1:8000/media/logo.png";
        const QString elsewhere = "http://cdn.example.com/logo.png";
        // A client asks a proxy for the whole address instead of just the path, so the answers are
        // registered under full addresses.
        proxy.on("GET", start, redirectTo(302, QUrl(elsewhere)));
        // This answer is ready so that a client that followed the redirect would succeed and make
        // the test fail.
        proxy.on("GET", elsewhere, {200, "png-bytes", "image/png"});
        ServiceClient client(proxy.baseUrl());
        client.transport()->manager()->setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.baseUrl().port()));
        Task<QByteArray> task = client.download(QUrl(start));
        QVERIFY(waitFor(task));
        QVERIFY(task.result().isFailed());
        // Just the first request arrived: the refusal comes before the other host is asked, not
        // after its answer.
        QCOMPARE(proxy.requests().size(), 1);
        QCOMPARE(proxy.requests().first().path, start);
    }

    void logoRedirectsStopAfterAFewHops()
    {
        FakeService service;
        const auto hop = [&](int n) { return service.baseUrl().resolved(QUrl(QString("/hop/%1").arg(n))); };
        // The chain is three times as long as the limit, so it is the client that stops and not
        // the fake that runs out of redirects.
        for (int n = 0; n < 3 * ServiceClient::kMaxDownloadRedirects; ++n)
            service.on("GET", hop(n).path(), redirectTo(302, hop(n + 1)));
        ServiceClient client(service.baseUrl());
        Task<QByteArray> task = client.download(hop(0));
        QVERIFY(waitFor(task));
        QVERIFY(task.result().isFailed());
        // The first request plus one for each redirect followed. With a limit of 3 these would be
        // /hop/0 to /hop/3, four requests, and the redirect in the last answer is not followed.
        QCOMPARE(service.requests().size(), 1 + ServiceClient::kMaxDownloadRedirects);
    }

    void aReplyForAClosedScreenIsDropped()
    {
        ScratchStore store;
        SessionStore::setUserToken("abc");
        FakeService service;
        service.on("GET", "/orvo-api/bill-profile/", 200, "[]");
        // Held back so that the answer cannot arrive while the screen still exists.
        service.hold();
        ServiceClient client(service.baseUrl());
        bool delivered = false;
        auto *screen = new QObject;
        // The screen is the context of the callback: once it is deleted, the callback must not
        // run, even though the call itself goes on.
        client.get("bill-profile/", TokenRule::Stored).onFinished(screen, [&](const AsyncResult<ServiceReply> &) {
            delivered = true;
        });
        // The screen is deleted only when the request has reached the fake, so the call is truly
        // under way at that moment.
        QVERIFY(service.waitForRequests(1));
        delete screen;
        service.release();
        // Gives the released answer time to arrive; without the wait the flag would still be false
        // for lack of any reply.
        QTest::qWait(100);
        QVERIFY(!delivered);
    }
};

// Sets up a QCoreApplication, whose event loop the network classes need, without asking for a
// display.
QTEST_GUILESS_MAIN(tst_service_client)
#include "tst_service_client.moc"
