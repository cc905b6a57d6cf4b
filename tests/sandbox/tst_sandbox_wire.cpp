// The pure pieces under the endpoints: form decoding, amounts, the card judge, credentials.
#include "card_judge.h"
#include "credentials.h"
#include "wire_codec.h"

#include <QTest>

using namespace sandbox;

// These tests call the functions directly, with no service and no shared state between them. The
// table-driven ones get their rows from the matching _data slot, and "today" is passed in where it
// matters, so the results do not depend on the clock.
class TestSandboxWire : public QObject {
    Q_OBJECT

private slots:
    void formDecoding_data();
    void formDecoding();
    void amounts_data();
    void amounts();
    void cards_data();
    void cards();
    void passwordsAreSaltedAndChecked();
    void tokensAreLongRandomHex();
};

// For rows with ok set to false the field and value columns stay empty, as formDecoding() returns
// before it looks at them.
void TestSandboxWire::formDecoding_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << QByteArray("a=1&b=two") << true << "b"
                           << "two";
    QTest::newRow("plus is a space") << QByteArray("q=water+co") << true << "q"
                                     << "water co";
    // Plus signs have to become spaces before the percent escapes are decoded; in the other order
    // %2B would end up as a space too.
    QTest::newRow("encoded plus stays a plus") << QByteArray("phone=%2B15551234567") << true << "phone"
                                               << "+15551234567";
    QTest::newRow("utf-8 text") << QByteArray("n=Jos%C3%A9") << true << "n" << QString::fromUtf8("José");
    QTest::newRow("empty value") << QByteArray("searchWord=") << true << "searchWord"
                                 << "";
    // A name alone counts as a field with an empty value and is no error.
    QTest::newRow("key without equals") << QByteArray("flag&x=1") << true << "flag"
                                        << "";
    QTest::newRow("stray ampersands") << QByteArray("&&x=1&") << true << "x"
                                      << "1";
    // The body has to be split at "&" before decoding, or "A%26B" would fall apart into two
    // fields.
    QTest::newRow("encoded ampersand in value") << QByteArray("n=A%26B") << true << "n"
                                                << "A&B";
    QTest::newRow("bad hex digit") << QByteArray("x=%zz") << false << ""
                                   << "";
    QTest::newRow("truncated escape") << QByteArray("x=ab%4") << false << ""
                                      << "";
    QTest::newRow("lone percent") << QByteArray("x=%") << false << ""
                                  << "";
    // C3 opens a two-byte character, but 28 is a plain "(" and cannot continue it.
    QTest::newRow("invalid utf-8") << QByteArray("x=%C3%28") << false << ""
                                   << "";
    // C0 AF is a two-byte spelling of "/", whose only valid form is the single byte 2F. Letting it
    // through would give one character two encodings.
    QTest::newRow("overlong slash") << QByteArray("x=%C0%AF") << false << ""
                                    << "";
    // ED A0 80 would decode to U+D800, half of a UTF-16 pair, which UTF-8 does not allow.
    QTest::newRow("utf-16 surrogate") << QByteArray("x=%ED%A0%80") << false << ""
                                      << "";
    QTest::newRow("NUL character") << QByteArray("x=a%00b") << false << ""
                                   << "";
    QTest::newRow("raw invalid byte") << QByteArray("x=\xff") << false << ""
                                      << "";
    // A repeated name is refused outright, so there is no question of whether the first or the
    // last value counts.
    QTest::newRow("field given twice") << QByteArray("x=1&x=2") << false << ""
                                       << "";
}

void TestSandboxWire::formDecoding()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QString, field);
    QFETCH(QString, value);

    FormFields fields;
    const FormError error = parseForm(body, &fields);
    // Only success or failure is compared; which error is reported for a bad body is left open.
    QCOMPARE(error == FormError::None, ok);
    if (!ok)
        return;
    // The comparison in the loop runs only if the field turns up, so without this flag a lost
    // field would pass unnoticed.
    bool found = false;
    for (const auto &f : fields) {
        if (f.first == field) {
            QCOMPARE(f.second, value);
            found = true;
        }
    }
    QVERIFY(found);
}

// -1 can stand for "refused" because zero and negative amounts are themselves refused, so no
// accepted amount can collide with it.
void TestSandboxWire::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents"); // -1: refused

    QTest::newRow("whole") << "20" << qint64(2000);
    QTest::newRow("one decimal") << "12.5" << qint64(1250);
    QTest::newRow("two decimals") << "1250.00" << qint64(125000);
    QTest::newRow("one cent") << "0.01" << qint64(1);
    // The limit itself is still accepted: 1000000 is 100000000 cents, and the next row, one cent
    // more, is refused.
    QTest::newRow("ceiling") << "1000000" << qint64(100000000);
    QTest::newRow("above ceiling") << "1000000.01" << qint64(-1);
    QTest::newRow("zero") << "0" << qint64(-1);
    QTest::newRow("zero with decimals") << "0.00" << qint64(-1);
    QTest::newRow("negative") << "-5" << qint64(-1);
    // A third decimal is refused when it carries a value, not rounded; "12.500" further down
    // passes because its extra digit is zero.
    QTest::newRow("three decimals") << "1.234" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("words") << "ten" << qint64(-1);
    // A general number parser would read this as 1000. Only digits and a single dot are meant to
    // count.
    QTest::newRow("exponent") << "1e3" << qint64(-1);
    QTest::newRow("dollar sign") << "$5" << qint64(-1);
    QTest::newRow("trailing dot") << "5." << qint64(500);
    QTest::newRow("no leading zero") << ".5" << qint64(50);
    QTest::newRow("leading zeros") << "007.25" << qint64(725);
    QTest::newRow("zeros past the cents") << "12.500" << qint64(1250);
    QTest::newRow("a lone dot") << "." << qint64(-1);
    QTest::newRow("thousands comma") << "1,250.00" << qint64(-1);
}

void TestSandboxWire::amounts()
{
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    const auto parsed = parseAmountCents(text);
    QCOMPARE(parsed.value_or(-1), cents);
    // An accepted amount must survive formatting and parsing again, so "12.5" has to come back as
    // 1250 cents. The formatted text itself is not compared.
    if (parsed)
        QCOMPARE(parseAmountCents(formatCents(*parsed)).value_or(-1), cents);
}

// Every row gives number, month, year, code and the expected reason in that order. Most refusals
// change a single part of a card that would be charged, so the reason can be traced to that part.
void TestSandboxWire::cards_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("cvc");
    QTest::addColumn<QString>("reason"); // "" means charged

    // "today" is 15 May 2026 for every row.
    QTest::newRow("visa test card") << "4242424242424242"
                                    << "12"
                                    << "30"
                                    << "123"
                                    << "";
    QTest::newRow("amex, four-digit code") << "378282246310005"
                                           << "01"
                                           << "27"
                                           << "1234"
                                           << "";
    // A card is good through the whole month printed on it: 05/26 still works on 15 May 2026, and
    // 04/26 in the next row does not.
    QTest::newRow("expires this month") << "4242424242424242"
                                        << "05"
                                        << "26"
                                        << "123"
                                        << "";
    QTest::newRow("expired last month") << "4242424242424242"
                                        << "04"
                                        << "26"
                                        << "123"
                                        << "expired_card";
    // Month 12 is later than May, but the year is over. Comparing months without the year first
    // would accept this card.
    QTest::newRow("expired last year") << "4242424242424242"
                                       << "12"
                                       << "25"
                                       << "123"
                                       << "expired_card";
    QTest::newRow("month 00") << "4242424242424242"
                              << "00"
                              << "30"
                              << "123"
                              << "invalid_expiry_month";
    QTest::newRow("month 13") << "4242424242424242"
                              << "13"
                              << "30"
                              << "123"
                              << "invalid_expiry_month";
    // The form and the range have separate reasons: "7" is not two digits and gives
    // invalid_expiry, while "13" is two digits but no month and gives invalid_expiry_month.
    QTest::newRow("one-digit month") << "4242424242424242"
                                     << "7"
                                     << "30"
                                     << "123"
                                     << "invalid_expiry";
    QTest::newRow("four-digit year") << "4242424242424242"
                                     << "07"
                                     << "2030"
                                     << "123"
                                     << "invalid_expiry";
    QTest::newRow("short code") << "4242424242424242"
                                << "07"
                                << "30"
                                << "12"
                                << "incorrect_cvc";
    QTest::newRow("long code") << "4242424242424242"
                               << "07"
                               << "30"
                               << "12345"
                               << "incorrect_cvc";
    QTest::newRow("letters in code") << "4242424242424242"
                                     << "07"
                                     << "30"
                                     << "1a3"
                                     << "incorrect_cvc";
    QTest::newRow("declined card") << "4000000000000002"
                                   << "07"
                                   << "30"
                                   << "123"
                                   << "card_declined";
    QTest::newRow("insufficient funds") << "4000000000009995"
                                        << "07"
                                        << "30"
                                        << "123"
                                        << "insufficient_funds";
    // The checksum holds, so the reason is card_declined and not incorrect_number: the number is
    // simply not among the accepted test cards.
    QTest::newRow("not a test card") << "4111111111111111"
                                     << "07"
                                     << "30"
                                     << "123"
                                     << "card_declined";
    QTest::newRow("checksum wrong") << "4242424242424241"
                                    << "07"
                                    << "30"
                                    << "123"
                                    << "incorrect_number";
    // The judge does not strip spaces; a caller has to pass bare digits.
    QTest::newRow("spaces left in") << "4242 4242 4242 4242"
                                    << "07"
                                    << "30"
                                    << "123"
                                    << "incorrect_number";
    // These eight digits pass the checksum, 4 x 8 + 4 x 2 = 40, so only a check of the length can
    // refuse them.
    QTest::newRow("too short") << "42424242"
                               << "07"
                               << "30"
                               << "123"
                               << "incorrect_number";
    // An empty number would sum to 0, also a multiple of ten, and needs the length check just as
    // much.
    QTest::newRow("empty number") << ""
                                  << "07"
                                  << "30"
                                  << "123"
                                  << "incorrect_number";
}

void TestSandboxWire::cards()
{
    QFETCH(QString, number);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, cvc);
    QFETCH(QString, reason);

    // The braces fill the card by position, so their order has to match the order of its members.
    const CardVerdict verdict = judgeCard({number, month, year, cvc}, QDate(2026, 5, 15));
    QCOMPARE(verdict.charged, reason.isEmpty());
    QCOMPARE(verdict.reason, reason);
    // The last four stay text so that zeros are kept: 378282246310005 gives "0005".
    if (verdict.charged)
        QCOMPARE(verdict.lastFour, number.right(4));
}

void TestSandboxWire::passwordsAreSaltedAndChecked()
{
    const QString password = QStringLiteral("Secret-pass1");
    const QByteArray first = hashPassword(password);
    const QByteArray second = hashPassword(password);
    // The same password gives a different record each time, so a login cannot hash again and
    // compare the results. verifyPassword() has to work from the stored record.
    QVERIFY(first != second); // salted
    QVERIFY(!first.contains(password.toUtf8()));
    QVERIFY(first.startsWith("pbkdf2_sha256$"));
    QVERIFY(verifyPassword(password, first));
    QVERIFY(!verifyPassword(QStringLiteral("Secret-pass2"), first));
    // Neither value came from hashPassword(): one has the right beginning, the other not even
    // that. Both must be answered with false.
    QVERIFY(!verifyPassword(password, "pbkdf2_sha256$0$AAAA$AAAA"));
    QVERIFY(!verifyPassword(password, "garbage"));
}

void TestSandboxWire::tokensAreLongRandomHex()
{
    const QByteArray a = newSecretToken();
    const QByteArray b = newSecretToken();
    QVERIFY(looksLikeSecretToken(a)); // 64 hex digits: 256 bits
    QVERIFY(a != b);
    // Unlike a password record, the digest is the same each time for the same token, so two
    // digests can be compared directly.
    QVERIFY(constantTimeEquals(tokenDigest(a), tokenDigest(a)));
    QVERIFY(!constantTimeEquals(tokenDigest(a), tokenDigest(b)));
    // Only lower-case hex counts as a token. The check needs a letter from a to f in it; a token
    // of 64 plain digits has odds of (10/16)^64, less than one in a trillion.
    QVERIFY(!looksLikeSecretToken(a.toUpper()));
    // One digit short of the full length, so a cut-off token is not recognised.
    QVERIFY(!looksLikeSecretToken(a.left(63)));
}

QTEST_GUILESS_MAIN(TestSandboxWire)
#include "tst_sandbox_wire.moc"
