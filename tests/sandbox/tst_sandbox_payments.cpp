// Card charges, wallet top-ups and payments, the balance, the history and the link token.
#include "sandbox_harness.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUrlQuery>

// QTest calls init() before and cleanup() after each test function, and around each row of the
// data-driven ones, so every case starts from its own sandbox and may add payments or empty the
// wallet freely. A slot ending in _data fills the rows for the slot named without that ending.
class TestSandboxPayments : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cardPaymentIsRecordedInTheHistory();
    void cardRefusals_data();
    void cardRefusals();
    void cardRequestsThatCannotBeJudged_data();
    void cardRequestsThatCannotBeJudged();
    void cardDataIsNeverStored();
    void topUpRaisesTheBalance();
    void walletPaysOnlyWhatItHolds();
    void historyHasTheClientsTypes();
    void linkTokensAreFresh();
    void linkPageReportsToTheClient();
    void linkPageRefusals_data();
    void linkPageRefusals();

private:
    Fields cardFields(const QString &number = "4242424242424242", const QString &amount = "12.50");
    QString balance();
    QJsonArray history();

    std::unique_ptr<SandboxHarness> m_sandbox;
    QByteArray m_token;
    // Held as text because the form fields carry it that way, while the bill profile gives it as a
    // number.
    QString m_billerId;
};

void TestSandboxPayments::init()
{
    m_sandbox = std::make_unique<SandboxHarness>();
    // Pins the day that cards are judged by, so that 07/28 from cardFields() stays valid and 07/25
    // stays expired whatever the real date is. The date of a recorded payment is checked against
    // the real clock instead.
    m_sandbox->service().api().setToday(QDate(2026, 5, 15));
    m_token = m_sandbox->demoToken();
    // The first biller of the profile is the one the tests pay. Its name is expected to be
    // Brightline Electric later on, so the order of the demo profile matters.
    const QJsonObject first = m_sandbox->get("/orvo-api/bill-profile/", m_token).array().first().toObject();
    m_billerId = QString::number(first.value("biller_id").toInteger());
    // A failed check in init() makes QTest skip the test body, so a missing token shows up here
    // and not as a row of puzzling replies.
    QVERIFY(!m_token.isEmpty());
}

void TestSandboxPayments::cleanup()
{
    m_sandbox.reset();
}

// Builds a charge that succeeds as it stands on the pinned day; the tests then change single
// fields of it. Each name occurs once and billId comes first, which topUpRaisesTheBalance() counts
// on.
Fields TestSandboxPayments::cardFields(const QString &number, const QString &amount)
{
    return {{"billId", m_billerId},        {"lastName", "Doe"},    {"firstName", "Jane"},
            {"billingAccnt", "EL-448123"}, {"paidAmount", amount}, {"cardNumber", number},
            {"expiryMonth", "07"},         {"expiryYear", "28"},   {"cardCVC", "987"}};
}

// A missing or non-text wallet_balance comes back as an empty string, so a comparison with
// "125.50" checks the JSON type and the two decimals as well as the sum.
QString TestSandboxPayments::balance()
{
    return m_sandbox->get("/orvo-api/get-orvo-wallet-balance/", m_token).object().value("wallet_balance").toString();
}

// Callers take first() as the latest payment, so the reply has to list the newest one first.
QJsonArray TestSandboxPayments::history()
{
    return m_sandbox->get("/orvo-api/get-payment-history/", m_token).object().value("payment_history").toArray();
}

void TestSandboxPayments::cardPaymentIsRecordedInTheHistory()
{
    // Sizes are compared with this count because the demo account already has payments of its own.
    const qsizetype before = history().size();
    const Reply reply = m_sandbox->post("/orvo-api/pay-via-card-desktop/", cardFields(), m_token);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("verdict"), QJsonValue("succeeded"));

    const QJsonArray after = history();
    QCOMPARE(after.size(), before + 1);
    const QJsonObject newest = after.first().toObject();
    QCOMPARE(newest.value("paid_amount"), QJsonValue("12.50"));
    QCOMPARE(newest.value("biller"), QJsonValue("Brightline Electric"));
    QCOMPARE(newest.value("date_paid"), QJsonValue(QDate::currentDate().toString(Qt::ISODate)));
    // Two absent ids would also compare equal, which is why the next check asks for a non-empty
    // one.
    QCOMPARE(newest.value("transaction_id"), reply.object().value("transaction_id"));
    QVERIFY(!newest.value("transaction_id").toString().isEmpty());

    // The payment screen may hand on an empty account number and empty names.
    Fields sparse = cardFields("4242424242424242", "1");
    // The values are emptied but the names are still sent. Leaving a field out altogether is
    // another case, covered by cardRequestsThatCannotBeJudged().
    for (auto &f : sparse) {
        if (f.first == "billingAccnt" || f.first == "firstName" || f.first == "lastName")
            f.second.clear();
    }
    QCOMPARE(m_sandbox->post("/orvo-api/pay-via-card-desktop/", sparse, m_token).object().value("verdict"),
             QJsonValue("succeeded"));
    QCOMPARE(history().size(), before + 2);
}

// Each row spoils one field of a charge that would otherwise succeed, so the refusal can only come
// from that field.
void TestSandboxPayments::cardRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    QTest::newRow("declined card") << "cardNumber"
                                   << "4000000000000002";
    // The checksum of this number is right: doubling every second digit gives 8 + 14 + 8 = 30, a
    // multiple of ten. It has to be refused for not being one of the test cards.
    QTest::newRow("not a test card") << "cardNumber"
                                     << "4111111111111111";
    // The good number ending in 2 sums to 80; ending in 1 it sums to 79, which is no multiple of
    // ten.
    QTest::newRow("wrong checksum") << "cardNumber"
                                    << "4242424242424241";
    // Together with month 07 from cardFields() this is July 2025, ten months before the pinned May
    // 2026.
    QTest::newRow("expired") << "expiryYear"
                             << "25";
    QTest::newRow("month 13") << "expiryMonth"
                              << "13";
    QTest::newRow("two-digit code") << "cardCVC"
                                    << "98";
    QTest::newRow("five-digit code") << "cardCVC"
                                     << "98765";
    QTest::newRow("zero amount") << "paidAmount"
                                 << "0";
    QTest::newRow("negative amount") << "paidAmount"
                                     << "-5";
    QTest::newRow("empty amount") << "paidAmount"
                                  << "";
    // A decimal comma and a capital letter O in place of a zero. The text must be refused as a
    // whole; reading it up to the first odd character would charge 12.
    QTest::newRow("unreadable amount") << "paidAmount"
                                       << "12,5O";
    QTest::newRow("fractions of a cent") << "paidAmount"
                                         << "0.001";
}

void TestSandboxPayments::cardRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, value);

    const qsizetype before = history().size();
    const QString walletBefore = balance();
    Fields fields = cardFields();
    for (auto &f : fields) {
        if (f.first == field)
            f.second = value;
    }
    // Paying a bill and topping up must refuse the same cards and amounts. A refusal is an
    // ordinary answer here: status 200, with the outcome in the verdict.
    for (const char *endpoint : {"/orvo-api/pay-via-card-desktop/", "/orvo-api/top-up-wallet-via-card-desktop/"}) {
        const Reply reply = m_sandbox->post(endpoint, fields, m_token);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.object().value("verdict"), QJsonValue("charge failed"));
    }
    // Checked after both calls, so neither a recorded payment nor a credited top-up can slip
    // through with a "charge failed" verdict.
    QCOMPARE(history().size(), before);
    QCOMPARE(balance(), walletBefore);
}

// These requests end in an HTTP error and not in a verdict: 400 when a field is missing or the
// biller id is no number, 404 when the id is well formed but not in the user's profile.
void TestSandboxPayments::cardRequestsThatCannotBeJudged_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value"); // "<absent>" leaves the field out
    QTest::addColumn<int>("status");

    QTest::newRow("code missing") << "cardCVC"
                                  << "<absent>" << 400;
    QTest::newRow("amount missing") << "paidAmount"
                                    << "<absent>" << 400;
    QTest::newRow("biller missing") << "billId"
                                    << "<absent>" << 400;
    QTest::newRow("biller in words") << "billId"
                                     << "first" << 400;
    QTest::newRow("biller not in the profile") << "billId"
                                               << "2" << 404;
    QTest::newRow("unknown biller") << "billId"
                                    << "777777" << 404;
}

void TestSandboxPayments::cardRequestsThatCannotBeJudged()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, status);
    Fields fields = cardFields();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].first == field) {
            if (value == "<absent>")
                fields.removeAt(i);
            else
                fields[i].second = value;
            // After removeAt(i) the next field has moved into place i and ++i would step over it.
            // Stopping at once is right because each name occurs only once.
            break;
        }
    }
    const qsizetype before = history().size();
    const Reply reply = m_sandbox->post("/orvo-api/pay-via-card-desktop/", fields, m_token);
    QCOMPARE(reply.status, status);
    // Also holds for a reply without any verdict, since an absent key gives an undefined value.
    QVERIFY(reply.object().value("verdict") != QJsonValue("succeeded"));
    QCOMPARE(history().size(), before);
}

// A bill payment, a top-up and a declined charge run first, so that the scan sees what each of the
// three paths leaves in the database.
void TestSandboxPayments::cardDataIsNeverStored()
{
    QCOMPARE(m_sandbox->post("/orvo-api/pay-via-card-desktop/", cardFields(), m_token).object().value("verdict"),
             QJsonValue("succeeded"));
    QCOMPARE(m_sandbox->post("/orvo-api/top-up-wallet-via-card-desktop/", cardFields("5555555555554444"), m_token)
                 .object()
                 .value("verdict"),
             QJsonValue("succeeded"));
    QCOMPARE(m_sandbox->post("/orvo-api/pay-via-card-desktop/", cardFields("4000000000000002"), m_token)
                 .object()
                 .value("verdict"),
             QJsonValue("charge failed"));

    // Look at every value of every table: no card number, no security code.
    QSqlDatabase db = m_sandbox->service().store().database();
    QSqlQuery tables(db);
    QVERIFY(tables.exec("SELECT name FROM sqlite_master WHERE type = 'table'"));
    int rows = 0;
    while (tables.next()) {
        // The rows need a query of their own: running another statement on tables would lose its
        // place in the list of tables.
        QSqlQuery all(db);
        QVERIFY(all.exec("SELECT * FROM \"" + tables.value(0).toString() + "\""));
        while (all.next()) {
            ++rows;
            for (int c = 0; c < all.record().count(); ++c) {
                const QString text = all.value(c).toString();
                // Card numbers are looked for anywhere inside a value, the security code only as a
                // whole value, because three digits such as 987 can turn up by chance within an id
                // or a time.
                QVERIFY2(!text.contains("4242424242424242") && !text.contains("5555555555554444")
                             && !text.contains("4000000000000002") && text != "987",
                         qPrintable(tables.value(0).toString() + ": " + text));
            }
        }
    }
    // Without this the scan would also pass on an empty database.
    QVERIFY(rows > 0);
    // What is kept of a card: brand and last four.
    QSqlQuery kept(db);
    // The highest id belongs to the top-up with 5555555555554444. So a top-up does get a row in
    // payments, and the declined charge that came after it added none.
    QVERIFY(kept.exec("SELECT card_brand, card_last4 FROM payments ORDER BY id DESC LIMIT 1"));
    QVERIFY(kept.next());
    QCOMPARE(kept.value(0).toString(), QString("mastercard"));
    QCOMPARE(kept.value(1).toString(), QString("4444"));
}

void TestSandboxPayments::topUpRaisesTheBalance()
{
    QCOMPARE(balance(), QString("125.50"));
    const qsizetype before = history().size();
    Fields fields = cardFields("4242424242424242", "20");
    // Takes off billId, because cardFields() puts it first; reordering that list would drop a
    // different field here.
    fields.removeFirst(); // the top-up carries no biller or payer
    const Reply reply = m_sandbox->post("/orvo-api/top-up-wallet-via-card-desktop/", fields, m_token);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("verdict"), QJsonValue("succeeded"));
    QCOMPARE(balance(), QString("145.50"));
    QCOMPARE(history().size(), before); // a top-up is not a bill payment
}

void TestSandboxPayments::walletPaysOnlyWhatItHolds()
{
    // This endpoint has its own field names: the biller's id goes in product_id and the sum in
    // amount_total.
    auto pay = [this](const QString &amount) {
        return m_sandbox->post("/orvo-api/pay-via-wallet/",
                               {{"product_id", m_billerId},
                                {"first_name", "Jane"},
                                {"last_name", "Doe"},
                                {"account_for_bill", "EL-448123"},
                                {"amount_total", amount}},
                               m_token);
    };
    const qsizetype before = history().size();
    // The demo wallet opens with 125.50, so this payment leaves exactly 100.00 for the limits
    // tried below.
    Reply reply = pay("25.50");
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("verdict"), QJsonValue("payment successful"));
    QCOMPARE(balance(), QString("100.00"));
    QCOMPARE(history().size(), before + 1);
    QCOMPARE(history().first().toObject().value("paid_amount"), QJsonValue("25.50"));

    // 100.01 is one cent more than the wallet holds; the others are no payable amounts. The
    // wording of the verdict is left open: it only has to be text and not the success message.
    for (const QString &refused : {QString("100.01"), QString("0"), QString("abc"), QString("")}) {
        reply = pay(refused);
        QCOMPARE(reply.status, 200);
        QVERIFY2(reply.object().value("verdict").isString(), qPrintable(refused));
        QVERIFY2(reply.object().value("verdict") != QJsonValue("payment successful"), qPrintable(refused));
    }
    QCOMPARE(balance(), QString("100.00"));
    QCOMPARE(history().size(), before + 1);

    // Spending the whole balance is allowed and brings it to 0.00; after that even one cent is
    // refused.
    QCOMPARE(pay("100").object().value("verdict"), QJsonValue("payment successful"));
    QCOMPARE(balance(), QString("0.00"));
    QCOMPARE(pay("0.01").object().value("verdict") == QJsonValue("payment successful"), false);
}

void TestSandboxPayments::historyHasTheClientsTypes()
{
    const QJsonArray payments = history();
    QVERIFY(payments.size() >= 6);
    QSet<QString> months;
    for (const QJsonValue &v : payments) {
        const QJsonObject payment = v.toObject();
        // The type is checked before the values are used, since toString() on a JSON number would
        // quietly give an empty string.
        for (const char *key : {"date_paid", "paid_amount", "biller", "transaction_id"})
            QVERIFY2(payment.value(key).isString(), key);
        QVERIFY(QDate::fromString(payment.value("date_paid").toString(), Qt::ISODate).isValid());
        bool number = false;
        payment.value("paid_amount").toString().toDouble(&number);
        QVERIFY(number);
        // The first seven characters of an ISO date are year and month: "2026-05-15" gives
        // "2026-05".
        months.insert(payment.value("date_paid").toString().left(7));
    }
    // The demo covers this month and the two before it.
    const QDate today = QDate::currentDate();
    // addMonths() moves to the last day of a shorter month, so 31 May minus one month is 30 April
    // and no month is skipped.
    for (int back = 0; back < 3; ++back)
        QVERIFY(months.contains(today.addMonths(-back).toString("yyyy-MM")));
}

// The same user asks twice in a row and must get two different tokens.
void TestSandboxPayments::linkTokensAreFresh()
{
    const QJsonObject first = m_sandbox->get("/orvo-api/get-link-token/", m_token).object();
    const QJsonObject second = m_sandbox->get("/orvo-api/get-link-token/", m_token).object();
    QVERIFY(first.value("link_token").toString().startsWith("link-sandbox-"));
    QVERIFY(first.value("link_token") != second.value("link_token"));
}

namespace {

QString linkPagePath(const QString &token, const QString &redirect)
{
    // Encoding keeps the redirect's own ":", "/" and "&" from being read as part of the outer
    // address. Both values go into one arg() call because chained calls could take the "%2" of an
    // encoded "%2F" for a place marker.
    return QStringLiteral("/plaid-link/?token=%1&redirect_uri=%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(token)),
             QString::fromLatin1(QUrl::toPercentEncoding(redirect)));
}

// The address behind the page's link with this text.
QUrl linkTarget(const QByteArray &page, const QString &text)
{
    // The text goes into the pattern unescaped, so it must hold no regular expression characters.
    // If no link matches, the result is an empty address, which fails the callers' prefix checks.
    const QRegularExpression anchor(QStringLiteral("<a href=\"([^\"]*)\"[^>]*>%1</a>").arg(text));
    const QString href = anchor.match(QString::fromUtf8(page)).captured(1);
    // Undoes the HTML escaping of the attribute; otherwise the second parameter would be named
    // "amp;metadata".
    return QUrl(QString(href).replace("&amp;", "&"), QUrl::StrictMode);
}

} // namespace

void TestSandboxPayments::linkPageReportsToTheClient()
{
    const QString token = m_sandbox->get("/orvo-api/get-link-token/", m_token).object().value("link_token").toString();
    const QString redirect = "http://127.0.0.1:40123/0123456789abcdef0123456789abcdef/";
    // No session token is passed here: the link token in the address is what the page has to go
    // by.
    const Reply page = m_sandbox->get(linkPagePath(token, redirect));
    QCOMPARE(page.status, 200);

    const QUrl connected = linkTarget(page.body, "Link account");
    QVERIFY2(connected.toString().startsWith(redirect + "connected?"), qPrintable(connected.toString()));
    const QUrlQuery report(connected);
    QVERIFY(report.queryItemValue("public_token").startsWith("public-sandbox-"));
    // The metadata is JSON inside a query value, so every percent escape has to be undone before
    // it is parsed.
    const QJsonObject metadata =
        QJsonDocument::fromJson(report.queryItemValue("metadata", QUrl::FullyDecoded).toUtf8()).object();
    QCOMPARE(metadata.value("institution").toObject().value("name").toString(), QString("Orvo Sandbox Bank"));
    QCOMPARE(metadata.value("accounts").toArray().size(), 1);
    QVERIFY(!metadata.value("link_session_id").toString().isEmpty());

    const QUrl exit = linkTarget(page.body, "Cancel");
    // Cancelling reports through the same redirect, with "exit" as the last part of the path and
    // an empty error.
    QVERIFY2(exit.toString().startsWith(redirect + "exit?error=&metadata="), qPrintable(exit.toString()));
}

// The first row pairs a usable form of redirect with a token that was never handed out; in all the
// others the token is fresh, so the redirect alone is at fault.
void TestSandboxPayments::linkPageRefusals_data()
{
    QTest::addColumn<bool>("issuedToken");
    QTest::addColumn<QString>("redirect");
    const QString secret = "0123456789abcdef/";
    QTest::newRow("token not issued") << false << "http://127.0.0.1:40123/" + secret;
    QTest::newRow("another host") << true << "http://example.com:40123/" + secret;
    QTest::newRow("host that starts alike") << true << "http://127.0.0.1.example.com:40123/" + secret;
    QTest::newRow("https") << true << "https://127.0.0.1:40123/" + secret;
    QTest::newRow("no port") << true << "http://127.0.0.1/" + secret;
    // Ports end at 65535.
    QTest::newRow("port too large") << true << "http://127.0.0.1:70000/" + secret;
    QTest::newRow("no secret") << true << "http://127.0.0.1:40123/";
    QTest::newRow("path climbs") << true << "http://127.0.0.1:40123/0123456789abcdef/../x/";
    QTest::newRow("user info") << true << "http://a@127.0.0.1:40123/" + secret;
    // Sends redirect_uri with an empty value; the parameter itself is still there.
    QTest::newRow("missing") << true << "";
}

void TestSandboxPayments::linkPageRefusals()
{
    QFETCH(bool, issuedToken);
    QFETCH(QString, redirect);
    // The made-up token has the same "link-sandbox-" start as real ones, so the service must look
    // up what it issued and not judge by the form.
    const QString token =
        issuedToken ? m_sandbox->get("/orvo-api/get-link-token/", m_token).object().value("link_token").toString()
                    : QStringLiteral("link-sandbox-00000000-0000-0000-0000-000000000000");
    const Reply page = m_sandbox->get(linkPagePath(token, redirect));
    QCOMPARE(page.status, 400);
    // An error page must not hand out a public token either.
    QVERIFY(!page.body.contains("public-sandbox-"));
}

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSandboxPayments)
#include "tst_sandbox_payments.moc"
