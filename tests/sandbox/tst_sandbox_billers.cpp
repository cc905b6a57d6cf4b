// The biller catalogue, the bill profile, payment details and the calendar.
#include "sandbox_harness.h"

#include <QTest>

// Tests the biller endpoints as the signed-in demo user. QtTest calls init and cleanup around each
// test function and each data row, so every run starts from fresh demo data and may add, edit or
// delete billers freely. The two lookup helpers find billers by name over HTTP, which saves most
// tests from fixed ids.
class TestSandboxBillers : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void billProfileHasTheClientsTypes();
    void catalogueHasTheClientsTypesAndServesLogos();
    void addingMovesABillerFromCatalogueToProfile();
    void addRefusals_data();
    void addRefusals();
    void searchIsCaseInsensitiveWithinTheCategory_data();
    void searchIsCaseInsensitiveWithinTheCategory();
    void deleteRemovesOnce();
    void paymentDetailsRoundTrip();
    void paymentDetailsRefusals_data();
    void paymentDetailsRefusals();
    void paymentDetailsAddressing_data();
    void paymentDetailsAddressing();
    void calendarGroupsDueDatesByDate();

private:
    QJsonObject profileEntry(const QString &name);
    qint64 catalogueBillerId(const QString &name, QString *categoryId = nullptr);

    // Held by pointer because each run builds a new sandbox. The token belongs to that sandbox, so
    // init must replace both together.
    std::unique_ptr<SandboxHarness> m_sandbox;
    QByteArray m_token;
};

// A failed check here makes QtTest skip the test function, so the tests can rely on a usable
// token.
void TestSandboxBillers::init()
{
    m_sandbox = std::make_unique<SandboxHarness>();
    m_token = m_sandbox->demoToken();
    QVERIFY(!m_token.isEmpty());
}

// Runs after a failed test too, so the service is gone before the next init builds another.
void TestSandboxBillers::cleanup()
{
    m_sandbox.reset();
}

// Fetches the profile anew on each call, so it shows the state after the latest change. An unknown
// name gives an empty object, whose biller_id then reads as 0; callers that need a real id check
// for more than 0.
QJsonObject TestSandboxBillers::profileEntry(const QString &name)
{
    for (const QJsonValue &v : m_sandbox->get("/orvo-api/bill-profile/", m_token).array()) {
        if (v.toObject().value("biller_name").toString() == name)
            return v.toObject();
    }
    return {};
}

// Searches every category and returns -1 if the name is not offered, which is also the case for a
// biller already in the profile. The category id is written on a hit and left untouched otherwise.
qint64 TestSandboxBillers::catalogueBillerId(const QString &name, QString *categoryId)
{
    for (const QJsonValue &category : m_sandbox->get("/orvo-api/add-biller/", m_token).array()) {
        for (const QJsonValue &biller : category.toObject().value("category_billers").toArray()) {
            if (biller.toObject().value("biller_name").toString() == name) {
                if (categoryId)
                    *categoryId = category.toObject().value("category_id").toString();
                // Catalogue ids are JSON strings, so they go through text to a number; reading
                // them directly as an integer would give 0.
                return biller.toObject().value("biller_id").toString().toLongLong();
            }
        }
    }
    return -1;
}

// Checks the JSON type of each field as well as its presence, because a client that expects an
// integer or a boolean would misread a string.
void TestSandboxBillers::billProfileHasTheClientsTypes()
{
    const Reply reply = m_sandbox->get("/orvo-api/bill-profile/", m_token);
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.array().size() >= 4);
    bool sawUnset = false;
    for (const QJsonValue &v : reply.array()) {
        const QJsonObject biller = v.toObject();
        // JSON has a single number type, so isDouble is the test for any number, whole ones
        // included.
        QVERIFY(biller.value("biller_id").isDouble()); // an integer here, a string in the catalogue
        for (const char *key :
             {"biller_name", "biller_logo_url", "biller_category", "next_due", "billing_account_number"})
            QVERIFY2(biller.value(key).isString(), key);
        QVERIFY(biller.value("due_date_set").isBool());
        const QString due = biller.value("next_due").toString();
        // The flag and the text must agree: "Not Set" goes with false and a date with true.
        QCOMPARE(biller.value("due_date_set").toBool(), due != "Not Set");
        if (due == "Not Set")
            sawUnset = true;
        else
            QVERIFY(QDate::fromString(due, "yyyy-MM-dd").isValid());
    }
    // Without an undated biller in the demo data, the "Not Set" case above would pass without
    // having been tried.
    QVERIFY(sawUnset);
}

// Walks the whole catalogue for its types, then fetches one logo to show that the addresses it
// hands out really work.
void TestSandboxBillers::catalogueHasTheClientsTypesAndServesLogos()
{
    const Reply reply = m_sandbox->get("/orvo-api/add-biller/", m_token);
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.array().size() >= 6);
    QString logo;
    int withoutLogo = 0;
    for (const QJsonValue &c : reply.array()) {
        const QJsonObject category = c.toObject();
        QVERIFY(category.value("category_name").isString());
        QVERIFY(category.value("category_id").isString());
        QVERIFY(category.value("category_billers").isArray());
        for (const QJsonValue &b : category.value("category_billers").toArray()) {
            const QJsonObject biller = b.toObject();
            QVERIFY(biller.value("biller_name").isString());
            QVERIFY(biller.value("biller_id").isString());
            const QString url = biller.value("logo_url").toString();
            // A missing logo is marked by the word "no_media" and not by an empty text. The last
            // real address seen is kept for the download below.
            if (url == "no_media")
                ++withoutLogo;
            else
                logo = url;
        }
    }
    // Both kinds must occur in the demo data. If no biller had a logo, the text would stay empty
    // and the next check would fail.
    QVERIFY(withoutLogo > 0);
    QVERIFY(logo.startsWith(m_sandbox->base() + "/")); // absolute, on the sandbox's own address
    // The harness adds the base address itself, so the absolute URL is cut down to its path.
    const Reply image = m_sandbox->get(QUrl(logo).path());
    QCOMPARE(image.status, 200);
    QCOMPARE(image.header("content-type"), QByteArray("image/png"));
    // These four bytes open the PNG signature, so the body is checked as an image and not just by
    // its declared type.
    QVERIFY(image.body.startsWith("\x89PNG"));
    QCOMPARE(m_sandbox->get("/media/logos/99999.png").status, 404);
}

// Adds one biller and checks both sides of the move: it leaves the catalogue and appears in the
// profile under the same id.
void TestSandboxBillers::addingMovesABillerFromCatalogueToProfile()
{
    QString categoryId;
    const qint64 id = catalogueBillerId("Cascade Water Co.", &categoryId);
    QVERIFY(id > 0);
    // Counting first keeps the later check independent of how many billers the demo profile holds.
    const int before = m_sandbox->get("/orvo-api/bill-profile/", m_token).array().size();

    const Reply reply = m_sandbox->post("/orvo-api/add-single-biller/",
                                        {{"catId", categoryId}, {"billId", QString::number(id)}}, m_token);
    QCOMPARE(reply.status, 200);
    // The answer is an array holding just the affected category, already without the added biller,
    // so a client can redraw that category from it.
    QCOMPARE(reply.array().size(), 1);
    const QJsonObject category = reply.array().first().toObject();
    QCOMPARE(category.value("category_id").toString(), categoryId);
    QVERIFY(!category.value("category_billers").toArray().isEmpty());
    for (const QJsonValue &b : category.value("category_billers").toArray())
        QVERIFY(b.toObject().value("biller_id").toString() != QString::number(id));

    QCOMPARE(m_sandbox->get("/orvo-api/bill-profile/", m_token).array().size(), before + 1);
    const QJsonObject added = profileEntry("Cascade Water Co.");
    // The id is the same on both sides though its type changes, from a string in the catalogue to
    // a number in the profile.
    QCOMPARE(added.value("biller_id").toInteger(), id);
    QCOMPARE(added.value("biller_category"), QJsonValue("Utilities"));
    // A newly added biller has no due date and an empty account number until payment details are
    // posted.
    QCOMPARE(added.value("next_due"), QJsonValue("Not Set"));
    QCOMPARE(added.value("billing_account_number"), QJsonValue(""));
    // The cast is needed because QCOMPARE wants both sides to have the same type.
    QCOMPARE(catalogueBillerId("Cascade Water Co."), qint64(-1));

    // A second tap on the same card must not count the biller twice.
    QCOMPARE(
        m_sandbox
            ->post("/orvo-api/add-single-biller/", {{"catId", categoryId}, {"billId", QString::number(id)}}, m_token)
            .status,
        409);
}

void TestSandboxBillers::addRefusals_data()
{
    QTest::addColumn<QString>("catId");
    QTest::addColumn<QString>("billId");
    QTest::addColumn<int>("status");

    // Biller 2 (Cascade Water Co.) is in category 1.
    QTest::newRow("unknown biller") << "1"
                                    << "9999" << 404;
    // Biller 2 does exist, but not in category 2. A mismatch gets the same 404 as an unknown
    // biller.
    QTest::newRow("biller of another category") << "2"
                                                << "2" << 404;
    QTest::newRow("words for ids") << "one"
                                   << "two" << 400;
    // Ids must be plain digits. A sign, a blank or an empty text is malformed and gets 400, while
    // a well-formed id that matches nothing gets 404.
    QTest::newRow("negative id") << "1"
                                 << "-2" << 400;
    QTest::newRow("blank around id") << "1"
                                     << " 2" << 400;
    QTest::newRow("empty id") << "1"
                              << "" << 400;
}

// Compares the profile size before and after, so a refusal that still added the biller would be
// caught.
void TestSandboxBillers::addRefusals()
{
    QFETCH(QString, catId);
    QFETCH(QString, billId);
    QFETCH(int, status);
    const int before = m_sandbox->get("/orvo-api/bill-profile/", m_token).array().size();
    QCOMPARE(m_sandbox->post("/orvo-api/add-single-biller/", {{"catId", catId}, {"billId", billId}}, m_token).status,
             status);
    QCOMPARE(m_sandbox->get("/orvo-api/bill-profile/", m_token).array().size(), before);
}

// The names are listed in the order the service must return them, because the test compares whole
// lists.
void TestSandboxBillers::searchIsCaseInsensitiveWithinTheCategory_data()
{
    QTest::addColumn<QString>("catId");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("names");

    // Category 1 (Utilities); Brightline Electric is already in the demo profile.
    QTest::newRow("mixed case") << "1"
                                << "wATer" << QStringList{"Cascade Water Co."};
    QTest::newRow("middle of a word") << "1"
                                      << "gate" << QStringList{"Northgate Gas"};
    // An empty word matches everything, which leaves the three Utilities billers that are not yet
    // in the profile.
    QTest::newRow("empty word lists the rest")
        << "1"
        << "" << QStringList{"Cascade Water Co.", "Evergreen Waste Services", "Northgate Gas"};
    QTest::newRow("already in the profile") << "1"
                                            << "Brightline" << QStringList{};
    // The search stays inside the given category, so a name from elsewhere finds nothing instead
    // of causing an error.
    QTest::newRow("biller of another category") << "1"
                                                << "Skyway" << QStringList{};
    QTest::newRow("no match") << "1"
                              << "zzz" << QStringList{};
    // If the percent sign were taken as a wildcard, this row would list all three remaining
    // billers instead of none.
    QTest::newRow("pattern characters are plain text") << "1"
                                                       << "%" << QStringList{};
}

// Sends one search per row and collects the names in the order received.
void TestSandboxBillers::searchIsCaseInsensitiveWithinTheCategory()
{
    QFETCH(QString, catId);
    QFETCH(QString, word);
    QFETCH(QStringList, names);

    const Reply reply = m_sandbox->post("/orvo-api/search-biller/", {{"catId", catId}, {"searchWord", word}}, m_token);
    QCOMPARE(reply.status, 200);
    // The category comes back even when nothing matches, with an empty biller list, so no match is
    // still a 200 with one entry.
    QCOMPARE(reply.array().size(), 1);
    const QJsonObject category = reply.array().first().toObject();
    QCOMPARE(category.value("category_id"), QJsonValue(catId));
    QStringList found;
    for (const QJsonValue &b : category.value("category_billers").toArray())
        found << b.toObject().value("biller_name").toString();
    QCOMPARE(found, names);
}

// Deletes a biller, then repeats the call to show that the second one is refused and not reported
// as another success.
void TestSandboxBillers::deleteRemovesOnce()
{
    const qint64 id = profileEntry("StreamBox").value("biller_id").toInteger();
    QVERIFY(id > 0);
    Reply reply = m_sandbox->post("/orvo-api/delete-biller/", {{"billId", QString::number(id)}}, m_token);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("verdict"), QJsonValue("delete successful"));
    QVERIFY(profileEntry("StreamBox").isEmpty());
    QVERIFY(catalogueBillerId("StreamBox") > 0); // back in the catalogue

    // The id is well formed but no longer in the profile, hence 404. An id that is not a number,
    // or none at all, gets 400 below.
    reply = m_sandbox->post("/orvo-api/delete-biller/", {{"billId", QString::number(id)}}, m_token);
    QCOMPARE(reply.status, 404);
    QVERIFY(reply.object().value("verdict") != QJsonValue("delete successful"));
    QCOMPARE(m_sandbox->post("/orvo-api/delete-biller/", {{"billId", "abc"}}, m_token).status, 400);
    QCOMPARE(m_sandbox->post("/orvo-api/delete-biller/", {}, m_token).status, 400);
}

// Writes payment details three times and reads them back through the detail call or the profile,
// which must agree on date and account number.
void TestSandboxBillers::paymentDetailsRoundTrip()
{
    const qint64 id = profileEntry("StreamBox").value("biller_id").toInteger();
    const QString path = QString("/orvo-api/get-biller-payment-details/%1/").arg(id);
    Reply reply = m_sandbox->get(path, m_token);
    QCOMPARE(reply.status, 200);
    QJsonObject details = reply.object();
    // StreamBox starts without a due date, so the date read later can only come from the post
    // below.
    QCOMPARE(details.value("next_due_date"), QJsonValue("Not Set"));
    QVERIFY(details.value("billing_frequency").isString());
    QVERIFY(details.value("billing_account_number").isString());
    QVERIFY(details.value("automatic_payments").isBool());
    QVERIFY(details.value("send_email_reminder").isBool());

    // Names and types differ between writing and reading: next_due returns as next_due_date,
    // billing_accnt_number as billing_account_number, and the texts "true" and "false" as JSON
    // booleans. The account number holds a blank, a slash and a plus, and travels as
    // "AC%2012%2F34%2B5", so it survives only if decoding is right.
    reply = m_sandbox->post(QString("/orvo-api/post-biller-payment-details/%1/").arg(id),
                            {{"billing_frequency", "Every 3 Months"},
                             {"automatic_payments", "true"},
                             {"send_email_reminder", "false"},
                             {"next_due", "2026-02-28"},
                             {"billing_accnt_number", "AC 12/34+5"}},
                            m_token);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("actionStatus"), QJsonValue("Ok"));

    details = m_sandbox->get(path, m_token).object();
    QCOMPARE(details.value("next_due_date"), QJsonValue("2026-02-28"));
    QCOMPARE(details.value("billing_frequency"), QJsonValue("Every 3 Months"));
    QCOMPARE(details.value("billing_account_number"), QJsonValue("AC 12/34+5"));
    QCOMPARE(details.value("automatic_payments"), QJsonValue(true));
    QCOMPARE(details.value("send_email_reminder"), QJsonValue(false));
    // The profile list must show the new date and account number too, and its due_date_set flag
    // must have turned true.
    const QJsonObject entry = profileEntry("StreamBox");
    QCOMPARE(entry.value("next_due"), QJsonValue("2026-02-28"));
    QCOMPARE(entry.value("due_date_set"), QJsonValue(true));
    QCOMPARE(entry.value("billing_account_number"), QJsonValue("AC 12/34+5"));

    // "Not Set" takes the date away again.
    reply = m_sandbox->post(QString("/orvo-api/post-biller-payment-details/%1/").arg(id),
                            {{"billing_frequency", "Monthly"},
                             {"automatic_payments", "false"},
                             {"send_email_reminder", "false"},
                             {"next_due", "Not Set"},
                             {"billing_accnt_number", "AC 12/34+5"}},
                            m_token);
    QCOMPARE(reply.object().value("actionStatus"), QJsonValue("Ok"));
    QCOMPARE(profileEntry("StreamBox").value("due_date_set"), QJsonValue(false));

    // An empty account number is a value like any other.
    reply = m_sandbox->post(QString("/orvo-api/post-biller-payment-details/%1/").arg(id),
                            {{"billing_frequency", "Monthly"},
                             {"automatic_payments", "false"},
                             {"send_email_reminder", "false"},
                             {"next_due", "2026-03-01"},
                             {"billing_accnt_number", ""}},
                            m_token);
    QCOMPARE(reply.status, 200);
    QCOMPARE(profileEntry("StreamBox").value("billing_account_number"), QJsonValue(""));
}

// Each row names one field and the bad value to put into it; the rest of the form stays valid, so
// the refusal can be traced to that field.
void TestSandboxBillers::paymentDetailsRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value"); // "<absent>" leaves the field out

    QTest::newRow("frequency not offered") << "billing_frequency"
                                           << "Weekly";
    QTest::newRow("frequency empty") << "billing_frequency"
                                     << "";
    // Flags are accepted as the exact lower-case words, so neither "True" nor "1" will do.
    QTest::newRow("flag as True") << "automatic_payments"
                                  << "True";
    QTest::newRow("flag as 1") << "send_email_reminder"
                               << "1";
    // February 2026 has 28 days, so this text has the right shape but names no real date.
    QTest::newRow("no such day") << "next_due"
                                 << "2026-02-30";
    QTest::newRow("date with time") << "next_due"
                                    << "2026-02-03T10:00:00";
    QTest::newRow("date in another order") << "next_due"
                                           << "03/02/2026";
    QTest::newRow("account with a line break") << "billing_accnt_number"
                                               << "12\n34";
    QTest::newRow("account too long") << "billing_accnt_number" << QString(65, '7');
    // Reading uses next_due_date and writing uses next_due. The test swaps one for the other here,
    // and the service must not accept the read name.
    QTest::newRow("date field under the read name") << "next_due"
                                                    << "<absent>";
    QTest::newRow("account field missing") << "billing_accnt_number"
                                           << "<absent>";
}

// Starts from a valid form, spoils one field and expects the stored details to stay as they were.
// A misspelt field name in a row would leave the form valid and fail at the status check.
void TestSandboxBillers::paymentDetailsRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, value);

    const qint64 id = profileEntry("Brightline Electric").value("biller_id").toInteger();
    const QString path = QString("/orvo-api/get-biller-payment-details/%1/").arg(id);
    // Kept as raw bytes, so the comparison at the end covers all fields at once.
    const QByteArray before = m_sandbox->get(path, m_token).body;

    Fields fields{{"billing_frequency", "Monthly"},
                  {"automatic_payments", "true"},
                  {"send_email_reminder", "true"},
                  {"next_due", "2026-03-01"},
                  {"billing_accnt_number", "1234"}};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].first == field) {
            if (value == "<absent>")
                fields.removeAt(i);
            else
                fields[i].second = value;
            // Stops at the first match, which also keeps the loop from going on over a list that
            // has just lost an element.
            break;
        }
    }
    // Puts the date back under its read name, so the form still carries a valid date but not in
    // the field the service looks for.
    if (value == "<absent>" && field == "next_due")
        fields.append(qMakePair(QStringLiteral("next_due_date"), QStringLiteral("2026-03-01")));
    const Reply reply = m_sandbox->post(QString("/orvo-api/post-biller-payment-details/%1/").arg(id), fields, m_token);
    QCOMPARE(reply.status, 400);
    QCOMPARE(reply.object().value("actionStatus"), QJsonValue("Failed"));
    QCOMPARE(m_sandbox->get(path, m_token).body, before);
}

// Tells apart paths that match the route but hold a bad id, which get 400, from paths that match
// no route or no profile biller, which get 404.
void TestSandboxBillers::paymentDetailsAddressing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");

    // Biller 2 is Cascade Water Co., which the demo user has not added. It gets the same answer as
    // an id that does not exist.
    QTest::newRow("biller not in the profile") << "/orvo-api/get-biller-payment-details/2/" << 404;
    QTest::newRow("unknown biller") << "/orvo-api/get-biller-payment-details/424242/" << 404;
    QTest::newRow("words for the id") << "/orvo-api/get-biller-payment-details/abc/" << 400;
    // The escaped slash must not split the path: "1%2F2" is one segment that is no number, so it
    // gets 400, while "1/2" in the last row is two segments and gets 404.
    QTest::newRow("encoded slash in the id") << "/orvo-api/get-biller-payment-details/1%2F2/" << 400;
    QTest::newRow("no id") << "/orvo-api/get-biller-payment-details/" << 404;
    QTest::newRow("no closing slash") << "/orvo-api/get-biller-payment-details/1" << 404;
    QTest::newRow("two ids") << "/orvo-api/get-biller-payment-details/1/2/" << 404;
}

// The harness treats the path as already encoded, so the row's escape reaches the service as
// written.
void TestSandboxBillers::paymentDetailsAddressing()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QCOMPARE(m_sandbox->get(path, m_token).status, status);
}

// Checks the calendar against the bill profile: the dates must be valid, unique and ascending, and
// every dated biller must be counted once.
void TestSandboxBillers::calendarGroupsDueDatesByDate()
{
    const Reply reply = m_sandbox->get("/orvo-api/get-biller-calendar/", m_token);
    QCOMPARE(reply.status, 200);
    const QJsonArray entries = reply.array();
    QVERIFY(entries.size() >= 3);

    // Each date once, in order, its names as {"name": ...}; the demo has two bills on one date.
    int profileWithDates = 0;
    // Counts the billers that have a due date; the names across all calendar entries must add up
    // to this number.
    for (const QJsonValue &v : m_sandbox->get("/orvo-api/bill-profile/", m_token).array())
        profileWithDates += v.toObject().value("due_date_set").toBool() ? 1 : 0;
    int names = 0;
    int largestDay = 0;
    QString previous;
    for (const QJsonValue &v : entries) {
        const QJsonObject entry = v.toObject();
        const QString date = entry.value("due_date").toString();
        QVERIFY(QDate::fromString(date, "yyyy-MM-dd").isValid());
        // Dates written as yyyy-MM-dd sort as text in calendar order, so "greater than the last"
        // proves both the order and that no date repeats. The empty starting text is less than any
        // date.
        QVERIFY(date > previous);
        previous = date;
        const QJsonArray bills = entry.value("bill_name").toArray();
        for (const QJsonValue &b : bills)
            QVERIFY(b.toObject().value("name").isString());
        names += int(bills.size());
        largestDay = std::max(largestDay, int(bills.size()));
    }
    QCOMPARE(names, profileWithDates);
    // Two bills on one date show that they are grouped under a single entry; a maximum of 1 would
    // leave the grouping untested.
    QCOMPARE(largestDay, 2);

    // Due dates this month and next.
    const QDate today = QDate::currentDate();
    const QString thisMonth = today.toString("yyyy-MM");
    // addMonths shortens the day where needed, so 31 January becomes the last day of February and
    // does not skip into March.
    const QString nextMonth = today.addMonths(1).toString("yyyy-MM");
    bool sawThis = false;
    bool sawNext = false;
    for (const QJsonValue &v : entries) {
        sawThis = sawThis || v.toObject().value("due_date").toString().startsWith(thisMonth);
        sawNext = sawNext || v.toObject().value("due_date").toString().startsWith(nextMonth);
    }
    // The demo dates must move with the current date; fixed ones would stop matching once those
    // months had passed.
    QVERIFY(sawThis && sawNext);
}

// The tests need an event loop for the network but no windows, so the main function without a GUI
// is enough.
QTEST_GUILESS_MAIN(TestSandboxBillers)
#include "tst_sandbox_billers.moc"
