// The long answers are written by JsonWriter straight from SQLite's rows. They must stay what
// QJsonDocument made of the same rows: the writer is compared with it on hostile texts, and each
// long answer with the answer built the old way (QSqlQuery, QJsonObject) from a database holding
// such texts, including bytes that are not UTF-8.
#include "json_writer.h"
#include "sandbox_harness.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <limits>

using sandbox::JsonWriter;

namespace {

// Texts that a writer of JSON can get wrong.
QList<QPair<const char *, QString>> hostileTexts()
{
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls.append(QChar(c));
    return {
        {"empty", QString(QLatin1String(""))}, // not a null text, which SQL would store as NULL
        {"quotes, backslashes, slash", QStringLiteral("say \"hi\" \\ back\\\\slash / \\\" \"\\")},
        {"every control character", controls},
        {"controls between words", QStringLiteral("a\tb\nc\rd") + QChar(0) + QStringLiteral("e\x7f")},
        {"line and paragraph separators", QStringLiteral("one\u2028two\u2029three")},
        {"emoji", QStringLiteral("Bill \U0001F9FE paid \U0001F4B8 \U0001F468\u200D\U0001F469\u200D\U0001F467")},
        {"accents and scripts", QStringLiteral("Électricité Zürich straße 東京電力 ﻿BOM")},
        {"escapes written out", QStringLiteral("\\u0000 \\n \\ud800 &quot; %22")},
        {"lone high surrogate", QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b")},
        {"lone low surrogate at the end", QStringLiteral("z") + QChar(0xdc00)},
        {"surrogates reversed", QString(QChar(0xdc00)) + QChar(0xd800)},
        {"largest code points", QStringLiteral("\uffff \ufffd \U0010FFFF")},
    };
}

QByteArray qtCompact(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The same bytes as QJsonDocument's, and the same values when read back.
void compareWithQt(const QByteArray &written, const QJsonArray &expected)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(written, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(parsed.array(), expected);
    QCOMPARE(written, qtCompact(expected));
}

QString logoUrl(const QUrl &base, qint64 id, bool hasLogo)
{
    return hasLogo ? base.toString() + QStringLiteral("/media/logos/%1.png").arg(id) : QStringLiteral("no_media");
}

} // namespace

class TestSandboxJson : public QObject {
    Q_OBJECT

private slots:
    void writerMatchesQt_data();
    void writerMatchesQt();
    void textThatIsNotUtf8IsRefused_data();
    void textThatIsNotUtf8IsRefused();
    void numbersAreExact();
    void nestingAndCommas();

    void longAnswersMatchTheOldOnes();

private:
    QSqlQuery exec(const QString &sql, const QVariantList &values = {});

    std::unique_ptr<SandboxHarness> m_sandbox;
};

void TestSandboxJson::writerMatchesQt_data()
{
    QTest::addColumn<QString>("text");
    for (const auto &[name, text] : hostileTexts())
        QTest::newRow(name) << text;
}

void TestSandboxJson::writerMatchesQt()
{
    QFETCH(QString, text);
    // As a QString, and (where UTF-8 can hold it) as the UTF-8 that SQLite would hand over.
    JsonWriter fromQString;
    fromQString.beginArray();
    fromQString.string(text);
    fromQString.beginObject();
    fromQString.key(QLatin1StringView("a"));
    fromQString.string(text);
    fromQString.key(QLatin1StringView("b"));
    fromQString.number(7);
    fromQString.endObject();
    fromQString.endArray();
    compareWithQt(fromQString.take(), QJsonArray{text, QJsonObject{{"a", text}, {"b", 7}}});

    const QByteArray utf8 = text.toUtf8(); // a lone surrogate becomes U+FFFD here
    JsonWriter fromUtf8;
    fromUtf8.beginArray();
    fromUtf8.ownUtf8String(utf8);
    fromUtf8.endArray();
    compareWithQt(fromUtf8.take(), QJsonArray{QString::fromUtf8(utf8)});
}

void TestSandboxJson::textThatIsNotUtf8IsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
    QTest::newRow("overlong NUL") << QByteArray("a\xc0\x80") << false;
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << false;
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("cut short at the end") << QByteArray("ok \xe2\x82") << false;
    QTest::newRow("cut short in the middle") << QByteArray("\xe2\x82 more") << false;
    QTest::newRow("lone continuation byte") << QByteArray("\x80") << false;
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("never in UTF-8") << QByteArray("\xff\xfe") << false;
    QTest::newRow("Latin-1") << QByteArray("caf\xe9") << false;
    QTest::newRow("U+FFFE, read by SQLite as U+FFFD") << QByteArray("\xef\xbf\xbe") << false;
    QTest::newRow("U+FFFF, read by SQLite as U+FFFD") << QByteArray("x\xef\xbf\xbfy") << false;
    QTest::newRow("U+FFFD") << QByteArray("\xef\xbf\xbd") << true;
    QTest::newRow("U+0080") << QByteArray("\xc2\x80") << true;
    QTest::newRow("U+D7FF, last before the surrogates") << QByteArray("\xed\x9f\xbf") << true;
    QTest::newRow("U+E000, first after them") << QByteArray("\xee\x80\x80") << true;
    QTest::newRow("U+10FFFF") << QByteArray("\xf4\x8f\xbf\xbf") << true;
}

void TestSandboxJson::textThatIsNotUtf8IsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    JsonWriter json;
    json.beginArray();
    json.number(1);
    QCOMPARE(json.utf8String(bytes), valid);
    json.endArray();
    // A refused text leaves nothing behind, not even its comma.
    compareWithQt(json.take(), valid ? QJsonArray{1, QString::fromUtf8(bytes)} : QJsonArray{1});
}

void TestSandboxJson::numbersAreExact()
{
    const QList<qint64> numbers = {0,
                                   -1,
                                   1234567890123,
                                   (qint64(1) << 53) + 1,
                                   std::numeric_limits<qint64>::max(),
                                   std::numeric_limits<qint64>::min()};
    JsonWriter json;
    json.beginArray();
    QJsonArray expected;
    for (qint64 n : numbers) {
        json.number(n);
        expected.append(n);
    }
    json.endArray();
    const QByteArray written = json.take();
    QCOMPARE(written, "[0,-1,1234567890123,9007199254740993,9223372036854775807,-9223372036854775808]");
    QCOMPARE(written, qtCompact(expected));
}

void TestSandboxJson::nestingAndCommas()
{
    JsonWriter json(0); // and growing from nothing
    json.beginArray();
    json.beginArray();
    json.endArray();
    json.beginObject();
    json.endObject();
    json.beginObject();
    json.key(QLatin1StringView("list"));
    json.beginArray();
    json.boolean(true);
    json.boolean(false);
    json.null();
    json.beginObject();
    json.key(QLatin1StringView("x"));
    json.string(QString(5000, QLatin1Char('"')));
    json.endObject();
    json.endArray();
    json.key(QLatin1StringView("n"));
    json.number(3);
    json.endObject();
    json.endArray();
    compareWithQt(json.take(),
                  QJsonArray{QJsonArray{}, QJsonObject{},
                             QJsonObject{{"list", QJsonArray{true, false, QJsonValue::Null,
                                                             QJsonObject{{"x", QString(5000, QLatin1Char('"'))}}}},
                                         {"n", 3}}});
}

QSqlQuery TestSandboxJson::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(m_sandbox->service().store().database());
    if (!query.prepare(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    if (!query.exec())
        qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return query;
}

void TestSandboxJson::longAnswersMatchTheOldOnes()
{
    m_sandbox = std::make_unique<SandboxHarness>();
    const QByteArray token = m_sandbox->demoToken();
    QSqlQuery demo = exec("SELECT id FROM users WHERE email = 'demo@orvotally.test'");
    QVERIFY(demo.next());
    QCOMPARE(demo.value(0).toLongLong(), 1); // user 1 below

    // Hostile texts in every text an answer shows: biller and category names (in the profile
    // and in the catalogue), account numbers, payments, inbox entries; and bytes that are not
    // UTF-8, which only something else writing into the file could put there.
    const auto texts = hostileTexts();
    QSqlQuery ids = exec("SELECT id FROM billers ORDER BY id");
    QList<qint64> billerIds;
    while (ids.next())
        billerIds.append(ids.value(0).toLongLong());
    for (qsizetype i = 0; i < billerIds.size(); ++i) {
        const QString name = texts[i % texts.size()].second + QStringLiteral(" #%1").arg(i);
        exec("UPDATE billers SET name = ? WHERE id = ?", {name, billerIds[i]});
    }
    exec("UPDATE billers SET name = CAST(X'4E6F74C0AF5554462D38' AS TEXT) WHERE id = ?", {billerIds[1]});
    exec("UPDATE billers SET name = CAST(X'EDA0802D61' AS TEXT) WHERE id = ?", {billerIds[2]});
    exec("UPDATE categories SET name = ? WHERE id = 1", {texts[2].second});
    exec("UPDATE categories SET name = CAST(X'43617473FF' AS TEXT) WHERE id = 2");
    exec("UPDATE user_billers SET account = ? WHERE user_id = 1", {texts[5].second});
    for (qsizetype i = 0; i < texts.size(); ++i) {
        exec("INSERT INTO payments (user_id, transaction_id, method, biller_id, biller_name, amount_cents, paid_at)"
             " VALUES (1, ?, 'card', ?, ?, ?, ?)",
             {texts[i].second + QString::number(i), billerIds[0], texts[i].second, 1 + i * 99999,
              QStringLiteral("2026-01-%1T10:00:00").arg(10 + i)});
        exec("INSERT INTO inbox (user_id, kind, body) VALUES (1, 'message', ?)", {texts[i].second});
    }
    exec("INSERT INTO payments (user_id, transaction_id, method, biller_id, biller_name, amount_cents, paid_at)"
         " VALUES (1, 'raw', 'wallet', ?, CAST(X'E282' AS TEXT), 100000000, '2026-02-01T09:00:00')",
         {billerIds[0]});
    exec("INSERT INTO inbox (user_id, kind, body) VALUES (1, 'message', CAST(X'C080' AS TEXT))");
    const QUrl base = m_sandbox->service().api().baseUrl();

    // The answers as the sandbox built them before: QSqlQuery rows into QJsonObjects.
    QJsonArray history;
    QSqlQuery rows = exec("SELECT paid_at, amount_cents, biller_name, transaction_id FROM payments"
                          " WHERE user_id = 1 AND method IN ('card', 'wallet') ORDER BY paid_at DESC, id DESC");
    while (rows.next()) {
        const qint64 cents = rows.value(1).toLongLong();
        history.append(QJsonObject{
            {"date_paid", rows.value(0).toString().left(10)},
            {"paid_amount", QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'))},
            {"biller", rows.value(2).toString()},
            {"transaction_id", rows.value(3).toString()}});
    }
    QJsonArray profile;
    rows = exec("SELECT b.id, b.name, b.has_logo, c.name, ub.next_due, ub.account FROM user_billers ub"
                " JOIN billers b ON b.id = ub.biller_id JOIN categories c ON c.id = b.category_id"
                " WHERE ub.user_id = 1 ORDER BY ub.added_seq");
    while (rows.next()) {
        const QVariant due = rows.value(4);
        profile.append(
            QJsonObject{{"biller_id", rows.value(0).toLongLong()},
                        {"biller_name", rows.value(1).toString()},
                        {"biller_logo_url", logoUrl(base, rows.value(0).toLongLong(), rows.value(2).toBool())},
                        {"biller_category", rows.value(3).toString()},
                        {"next_due", due.isNull() ? QStringLiteral("Not Set") : due.toString()},
                        {"billing_account_number", rows.value(5).toString()},
                        {"due_date_set", !due.isNull()}});
    }
    QMap<QString, QJsonArray> byDate;
    rows = exec("SELECT ub.next_due, b.name FROM user_billers ub JOIN billers b ON b.id = ub.biller_id"
                " WHERE ub.user_id = 1 AND ub.next_due IS NOT NULL ORDER BY ub.next_due, ub.added_seq");
    while (rows.next())
        byDate[rows.value(0).toString()].append(QJsonObject{{"name", rows.value(1).toString()}});
    QJsonArray calendar;
    for (auto it = byDate.cbegin(); it != byDate.cend(); ++it)
        calendar.append(QJsonObject{{"due_date", it.key()}, {"bill_name", it.value()}});
    auto category = [&](qint64 id, const QString &filter) {
        QJsonArray list;
        QSqlQuery billersOf =
            exec("SELECT b.id, b.name, b.has_logo FROM billers b WHERE b.category_id = ? AND NOT"
                 " EXISTS (SELECT 1 FROM user_billers ub WHERE ub.user_id = 1 AND ub.biller_id = b.id)"
                 " ORDER BY b.name, b.id",
                 {id});
        while (billersOf.next()) {
            if (!filter.isEmpty() && !billersOf.value(1).toString().contains(filter, Qt::CaseInsensitive))
                continue;
            const qint64 biller = billersOf.value(0).toLongLong();
            list.append(QJsonObject{{"biller_name", billersOf.value(1).toString()},
                                    {"biller_id", QString::number(biller)},
                                    {"logo_url", logoUrl(base, biller, billersOf.value(2).toBool())}});
        }
        QSqlQuery name = exec("SELECT name FROM categories WHERE id = ?", {id});
        name.next();
        return QJsonObject{{"category_name", name.value(0).toString()},
                           {"category_id", QString::number(id)},
                           {"category_billers", list}};
    };
    QJsonArray catalogue;
    QSqlQuery categoryIds = exec("SELECT id FROM categories ORDER BY position, id");
    while (categoryIds.next())
        catalogue.append(category(categoryIds.value(0).toLongLong(), {}));
    QJsonArray messages;
    rows = exec("SELECT body, is_read FROM inbox WHERE user_id = 1 AND kind = 'message' ORDER BY id DESC");
    while (rows.next()) {
        messages.append(QJsonObject{{"message_body", rows.value(0).toString()},
                                    {"message_read", rows.value(1).toBool() ? "true" : "false"}});
    }

    auto check = [](const Reply &reply, const QJsonDocument &expected) {
        QCOMPARE(reply.status, 200);
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(reply.body, &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(parsed, expected);
        QCOMPARE(reply.body, expected.toJson(QJsonDocument::Compact));
    };
    check(m_sandbox->get("/orvo-api/get-payment-history/", token),
          QJsonDocument(QJsonObject{{"payment_history", history}}));
    check(m_sandbox->get("/orvo-api/bill-profile/", token), QJsonDocument(profile));
    check(m_sandbox->get("/orvo-api/get-biller-calendar/", token), QJsonDocument(calendar));
    check(m_sandbox->get("/orvo-api/add-biller/", token), QJsonDocument(catalogue));
    // A search compares the names as texts, in any case: "É" finds "é".
    for (const QString &word : {QStringLiteral("\""), QStringLiteral("\u00c9"), QStringLiteral("\U0001F9FE")}) {
        for (qint64 id = 1; id <= 3; ++id) {
            check(m_sandbox->post("/orvo-api/search-biller/", {{"catId", QString::number(id)}, {"searchWord", word}},
                                  token),
                  QJsonDocument(QJsonArray{category(id, word)}));
        }
    }
    check(m_sandbox->post("/orvo-api/get-messages/", {{"action", "display"}}, token),
          QJsonDocument(QJsonObject{{"my_messages", messages}}));
}

QTEST_GUILESS_MAIN(TestSandboxJson)
#include "tst_sandbox_json.moc"
