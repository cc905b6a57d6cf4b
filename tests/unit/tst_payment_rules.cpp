/*
 * Checks the rules behind a payment form: typed amounts, payer details, and the entry, validity,
 * masking and brand of a card. Input goes through two kinds of function, one that reshapes what
 * was typed and one that judges the result, so several tests feed the output of the first into the
 * second. Problems with amounts and payer fields are reported as message text, with an empty
 * string meaning that nothing is wrong. The functions are called without any set-up and no state
 * passes between the tests, so their order does not matter.
 */
#include "core/card_rules.h"
#include "core/payment_rules.h"

#include <QTest>

using CardRules::Brand;

class tst_payment_rules : public QObject {
    Q_OBJECT
private slots:
    // What the amount popup makes of a typed text: the amount as sent, or the words under the field.
    void typedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("problem");
        // The two messages are taken from the rules themselves, so a change of wording does not
        // break these rows; what is checked is which of the two appears.
        const QString shape = PaymentRules::amountShapeError();
        const QString zero = PaymentRules::amountZeroError();
        QTest::newRow("whole dollars") << "25"
                                       << "25.00"
                                       << "";
        // Commas and spaces are dropped before the number is read, so "1,234.5" is read as 1234.5.
        // Money::fromText refuses the comma itself, which is why the dropping has to come first.
        QTest::newRow("thousands comma") << "1,234.5"
                                         << "1234.50"
                                         << "";
        QTest::newRow("inner space") << "1 000"
                                     << "1000.00"
                                     << "";
        QTest::newRow("no leading zero") << ".5"
                                         << "0.50"
                                         << "";
        // Dropping the sign as if it were a separator would turn "-5" into a payment of 5.00. The
        // next row puts a space in front, so looking at the first typed character is not enough.
        QTest::newRow("minus sign is refused, not dropped") << "-5"
                                                            << "" << shape;
        QTest::newRow("minus after a separator") << " -5"
                                                 << "" << shape;
        // Money::fromText accepts a leading plus, so typed amounts need a stricter check of their
        // own.
        QTest::newRow("plus sign") << "+5"
                                   << "" << shape;
        QTest::newRow("empty") << ""
                               << "" << shape;
        QTest::newRow("only separators") << " , "
                                         << "" << shape;
        QTest::newRow("a fraction of a cent") << "12.505"
                                              << "" << shape;
        QTest::newRow("dollar sign and letters") << "$12abc"
                                                 << "" << shape;
        // A tab is not one of the separators, although it is white space; "1\t0" must not become
        // 10.
        QTest::newRow("tab inside") << "1\t0"
                                    << "" << shape;
        // Well formed but nothing to pay, so it gets the other message. The check for zero can
        // only come after the text has been read as an amount.
        QTest::newRow("zero") << "0.00"
                              << "" << zero;
        QTest::newRow("a lone point") << "."
                                      << "" << shape;
    }
    void typedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, problem);
        const PaymentRules::TypedAmount amount = PaymentRules::readTypedAmount(typed);
        // Exactly one of the two columns is filled in each row: an amount comes with an empty
        // problem, a problem comes without an amount.
        QCOMPARE(amount.amount ? amount.amount->toText() : QString(), sent);
        QCOMPARE(amount.problem, problem);
    }

    void payerChecks_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("messages"); // account, first, last
        // A default QString is equal to "", so it stands for "no message" in the lists below.
        const QString ok;
        QTest::newRow("all good") << "EL-448123"
                                  << "Jane"
                                  << "Doe" << QStringList{ok, ok, ok};
        // An empty account has a message of its own, apart from the one about a missing digit, so
        // emptiness has to be tested first.
        QTest::newRow("empty fields") << ""
                                      << ""
                                      << ""
                                      << QStringList{"Enter billing account number!", "Enter your first name!",
                                                     "Enter your last name!"};
        QTest::newRow("no digit in the account")
            << "ABC-DEF"
            << "Jane"
            << "Doe" << QStringList{"Account number must contain at least an integer!", ok, ok};
        QTest::newRow("digits only are no name")
            << "1"
            << "123"
            << "456" << QStringList{ok, "Enter a valid name!", "Enter a valid name!"};
        // The name rule is loose: one plain letter anywhere is enough, and digits around it do not
        // matter.
        QTest::newRow("one letter among digits") << "1"
                                                 << "1a2"
                                                 << "9Z" << QStringList{ok, ok, ok};
        // A space counts like a letter, so a last name of a single space passes too. Trimming the
        // text first would change that.
        QTest::newRow("a space is enough") << "1"
                                           << "1 2"
                                           << " " << QStringList{ok, ok, ok};
        // Only unaccented letters count. "Zoë" passes on its Z and o, while "ÉÈ" has none to
        // offer.
        QTest::newRow("accented letters alone are refused") << "1"
                                                            << "ÉÈ"
                                                            << "Zoë" << QStringList{ok, "Enter a valid name!", ok};
        QTest::newRow("punctuation alone") << "1"
                                           << "-."
                                           << "'" << QStringList{ok, "Enter a valid name!", "Enter a valid name!"};
    }
    void payerChecks()
    {
        QFETCH(QString, account);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QStringList, messages);
        // The messages are matched by position, so each row has to list them as account, first
        // name, last name.
        QCOMPARE(PaymentRules::billingAccountError(account), messages[0]);
        QCOMPARE(PaymentRules::firstNameError(first), messages[1]);
        QCOMPARE(PaymentRules::lastNameError(last), messages[2]);
    }

    void cardNumberEntryAndCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valid");
        QTest::newRow("12 digits") << "424242424242"
                                   << "4242 4242 4242" << false;
        // Thirteen digits are enough and twelve are not. The test is not a checksum: by the Luhn
        // rule these digits add up to 52, which is no multiple of 10, and the number is still
        // valid here.
        QTest::newRow("13 digits") << "4242424242424"
                                   << "4242 4242 4242 4" << true;
        // Grouping is by four from the left for any length, so fifteen digits end in a group of
        // three.
        QTest::newRow("15 digits, American Express") << "378282246310005"
                                                     << "3782 8224 6310 005" << true;
        QTest::newRow("16 digits") << "4242 4242 4242 4242"
                                   << "4242 4242 4242 4242" << true;
        // The digits are cut to sixteen before they are judged, so the surplus 9 does not make the
        // number invalid.
        QTest::newRow("a 17th digit is dropped") << "42424242424242429"
                                                 << "4242 4242 4242 4242" << true;
        QTest::newRow("letters and dashes dropped") << "4242-abcd-4242"
                                                    << "4242 4242" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void cardNumberEntryAndCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, valid);
        QCOMPARE(CardRules::groupCardNumber(typed), shown);
        // The check gets the grouped text, not the typed one, so it has to ignore the spaces:
        // "4242 4242 4242 4" is 16 characters but counts as 13 digits.
        QCOMPARE(CardRules::isValidCardNumber(shown), valid);
    }

    void expiryEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // No month starts with a digit from 2 to 9, so such a digit is already complete and gets
        // its zero. After 0 or 1 a second digit may still follow, so those two wait.
        QTest::newRow("3 becomes 03") << "3"
                                      << "03";
        QTest::newRow("9 becomes 09") << "9"
                                      << "09";
        QTest::newRow("1 waits for a second digit") << "1"
                                                    << "1";
        QTest::newRow("0 waits too") << "0"
                                     << "0";
        QTest::newRow("slash after the month") << "123"
                                               << "12/3";
        QTest::newRow("full") << "0726"
                              << "07/26";
        // Formatting runs on text that it has formatted before, so its own slash must be dropped
        // and put back without doubling.
        QTest::newRow("retyped with its slash") << "07/26"
                                                << "07/26";
        QTest::newRow("a fifth digit is dropped") << "072655"
                                                  << "07/26";
        // The leading zero goes in first and the other digits move along: 326 becomes 0326, then
        // 03/26. Read as it stands, the month would be 32.
        QTest::newRow("leading 3 shifts the rest") << "326"
                                                   << "03/26";
        // The slash appears only once a third digit is there. If it were added after two, deleting
        // it would bring it straight back and the user could not get to the month.
        QTest::newRow("slash deleted back to the month") << "07"
                                                         << "07";
    }
    void expiryEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(CardRules::formatExpiry(typed), shown);
    }

    void expiryCheck_data()
    {
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<bool>("valid");
        const QDate today = QDate::currentDate();
        const auto mmyy = [](const QDate &d) { return d.toString("MM/yy"); };
        QTest::newRow("this month") << mmyy(today) << true;
        // addMonths shortens the day where needed, as from 31 March to the end of February, so
        // this lands in the previous month on any day.
        QTest::newRow("last month") << mmyy(today.addMonths(-1)) << false;
        QTest::newRow("next month") << mmyy(today.addMonths(1)) << true;
        QTest::newRow("in five years") << mmyy(today.addYears(5)) << true;
        // The year is the next one, padded to two digits, so the card has not run out and the
        // month alone can be the reason for refusal.
        QTest::newRow("month 00") << QString("00/%1").arg(today.year() % 100 + 1, 2, 10, QChar('0')) << false;
        QTest::newRow("month 13") << QString("13/%1").arg(today.year() % 100 + 1, 2, 10, QChar('0')) << false;
        QTest::newRow("no year") << "07" << false;
        // A single year digit is an unfinished entry, not the year 3.
        QTest::newRow("half a year") << "07/3" << false;
        QTest::newRow("empty") << "" << false;
    }
    void expiryCheck()
    {
        QFETCH(QString, expiry);
        QFETCH(bool, valid);
        QCOMPARE(CardRules::isValidExpiry(expiry, QDateTime::currentDateTime()), valid);
    }

    // The last moment of the month counts, the first moment of the next does not.
    void expiryEndsWithItsMonth()
    {
        // One millisecond later is 1 August, 00:00. The time is handed in, so the edge can be
        // tested on any day.
        const QDateTime lastMoment(QDate(2026, 7, 31), QTime(23, 59, 59, 999));
        QVERIFY(CardRules::isValidExpiry("07/26", lastMoment));
        QVERIFY(!CardRules::isValidExpiry("07/26", lastMoment.addMSecs(1)));
        // February 2028 has 29 days. An end of month fixed at the 28th would refuse the card a day
        // early.
        QVERIFY(CardRules::isValidExpiry("02/28", QDateTime(QDate(2028, 2, 29), QTime(12, 0))));
    }

    // Three or four digits are valid whatever the card is, as the check is not told the brand.
    void cvvEntryAndCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valid");
        QTest::newRow("two digits") << "12"
                                    << "12" << false;
        QTest::newRow("three") << "123"
                               << "123" << true;
        QTest::newRow("four") << "1234"
                              << "1234" << true;
        QTest::newRow("a fifth dropped") << "12345"
                                         << "1234" << true;
        QTest::newRow("letters dropped") << "1a2"
                                         << "12" << false;
    }
    void cvvEntryAndCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, valid);
        // Other characters are removed before the cut to four digits, so "1a2" keeps both digits
        // and then fails for being too short.
        QCOMPARE(CardRules::limitCvv(typed), shown);
        QCOMPARE(CardRules::isValidCvv(shown), valid);
    }

    void masking_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("masked");
        QTest::newRow("empty") << ""
                               << "XXXX XXXX XXXX XXXX";
        // The first four and the last four digits stay visible, so with eight or fewer there is
        // nothing left to hide.
        QTest::newRow("eight digits stay") << "4242 4242"
                                           << "4242 4242";
        // Digits are counted, not characters. Of the nine, the first four and the last four stay,
        // so only the fifth is starred, and the spaces keep their places.
        QTest::newRow("nine digits") << "4242 4242 4"
                                     << "4242 *242 4";
        QTest::newRow("sixteen") << "4242 4242 4242 4242"
                                 << "4242 **** **** 4242";
        // The last four digits are 0 and 005, so the visible part begins inside the third group
        // and not at a space.
        QTest::newRow("fifteen") << "3782 8224 6310 005"
                                 << "3782 **** ***0 005";
        QTest::newRow("without spaces") << "4242424242424242"
                                        << "4242********4242";
    }
    void masking()
    {
        QFETCH(QString, number);
        QFETCH(QString, masked);
        QCOMPARE(CardRules::maskedNumber(number), masked);
        // An empty field gives a placeholder of X, while typed digits give one star each. Unlike
        // in the card number, no digit remains visible.
        QCOMPARE(CardRules::maskedCvv(""), QString("XXX"));
        QCOMPARE(CardRules::maskedCvv("1234"), QString("****"));
    }

    void brands_data()
    {
        QTest::addColumn<QString>("number");
        // The enum travels as an int, because the type of a column, of its row values and of the
        // QFETCH must agree.
        QTest::addColumn<int>("brand");
        QTest::newRow("visa") << "4242 4242 4242 4242" << int(Brand::Visa);
        QTest::newRow("mastercard 55") << "5555 5555 5555 4444" << int(Brand::Mastercard);
        QTest::newRow("mastercard 2-series") << "2223 0031 2200 3222" << int(Brand::Mastercard);
        // Four digits are needed to decide here: 2223 above is inside the range and 2721 is
        // outside it, although both start with 2.
        QTest::newRow("2721 is no mastercard") << "2721 0000" << int(Brand::Unknown);
        QTest::newRow("amex 37") << "3782 8224 6310 005" << int(Brand::AmericanExpress);
        // The leading digits are enough, so the brand can be told while the number is still being
        // typed.
        QTest::newRow("amex 34") << "3400" << int(Brand::AmericanExpress);
        QTest::newRow("discover 6011") << "6011 1111 1111 1117" << int(Brand::Discover);
        QTest::newRow("discover 65") << "6500" << int(Brand::Discover);
        QTest::newRow("discover 644") << "6445" << int(Brand::Discover);
        // A 5 alone does not settle the brand, so the answer is Unknown until the next digit is
        // there.
        QTest::newRow("too short to tell") << "5" << int(Brand::Unknown);
        QTest::newRow("empty") << "" << int(Brand::Unknown);
    }
    void brands()
    {
        QFETCH(QString, number);
        QFETCH(int, brand);
        QCOMPARE(int(CardRules::detectBrand(number)), brand);
    }
};

QTEST_GUILESS_MAIN(tst_payment_rules)
#include "tst_payment_rules.moc"
