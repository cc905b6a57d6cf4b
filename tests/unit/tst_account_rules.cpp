/*
 * Pins down what the email and password checks reply to given texts, which JSON objects are taken
 * as records, and how a chain of asynchronous steps goes on or stops. The validators return a
 * message, and an empty one means the text is accepted. Qt Test fills a table through the slot
 * ending in _data, then runs the slot of the same name once per row. The chain tests finish their
 * tasks by hand, so they can look at the state between two steps.
 */
#include "core/email_validator.h"
#include "core/password_validator.h"
#include "core/task_chain.h"
#include "models/account_records.h"
#include "models/profile_records.h"
#include "test_support.h"

#include <QJsonDocument>
#include <QTest>

namespace {
// The tests compare whole messages, so a change of wording in a validator has to be repeated here.
const QString kEmpty = QStringLiteral("Email cannot be empty!");
const QString kInvalid = QStringLiteral("Enter a valid email address!");
const QString kNoPassword = QStringLiteral("You have not entered a password!");
const QString kShort = QStringLiteral("Password too short. Must be at least 8 characters");
const QString kSpecial = QStringLiteral("Password must contain at least a special character e.g '@'");

// Text that does not parse, or is not an object, gives an object without members. A mistyped
// literal would therefore make an isFailed() check pass for the wrong reason.
QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}
} // namespace

class tst_account_rules : public QObject {
    Q_OBJECT
private slots:
    void email_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << kEmpty;
        // Blanks are not trimmed before the check for empty text: three spaces get kInvalid, not
        // kEmpty.
        QTest::newRow("only spaces") << "   " << kInvalid;
        QTest::newRow("shortest") << "a@b.c"
                                  << "";
        QTest::newRow("no dot after @") << "a@b" << kInvalid;
        QTest::newRow("not anchored at the end") << "a@b.c!"
                                                 << "";
        QTest::newRow("anything after a match") << "a@b.c and more @@"
                                                << "";
        QTest::newRow("leading space") << " a@b.c" << kInvalid;
        QTest::newRow("no local part") << "@b.c" << kInvalid;
        // In ASCII the range from + to / is + , - . / and so lets in the comma and the slash. The
        // colon comes after the digits, outside it, and is refused below.
        QTest::newRow("range +-/ holds the comma") << "a,b@c.de"
                                                   << "";
        QTest::newRow("range holds the slash") << "a/b@c.de"
                                               << "";
        QTest::newRow("specials") << "!#$%&'*=?^_`{|}~@c.de"
                                  << "";
        QTest::newRow("colon is outside the range") << "a:b@c.de" << kInvalid;
        QTest::newRow("domain with a hyphen") << "a@my-host.com" << kInvalid;
        // The part after @ needs letters, a dot and a letter: "mail.h" is enough here, and ".com"
        // is never needed. A hyphen before that first dot, as in "my-host.com", breaks the match.
        QTest::newRow("subdomain: first dot counts") << "a@mail.host.com"
                                                     << "";
        QTest::newRow("dot must be literal") << "a@bxc" << kInvalid;
        QTest::newRow("digit top level") << "a@b.1" << kInvalid;
        QTest::newRow("non-ASCII local part") << "ä@b.c" << kInvalid;
        QTest::newRow("upper case") << "ADA@ORVO.TEST"
                                    << "";
    }
    void email()
    {
        // QFETCH finds a column by its name, so name and type must agree with the addColumn calls
        // of the _data slot.
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(validateEmail(text), message);
    }

    void newPassword_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << kNoPassword;
        // Length is checked before the kinds of characters: these seven hold a lower-case letter,
        // a digit and a special character, yet the message is about length.
        QTest::newRow("seven, all kinds") << "ab1@cd!" << kShort;
        QTest::newRow("seven spaces") << "       " << kShort;
        QTest::newRow("eight, no special") << "abcd1234" << kSpecial;
        // The message for a missing special character also serves for a missing lower-case letter
        // or digit. This row has its "@" and digits and lacks only lower case.
        QTest::newRow("no lower case") << "ABCD123@" << kSpecial;
        QTest::newRow("no digit") << "abcdefg@" << kSpecial;
        QTest::newRow("underscore is no special") << "abcd123_" << kSpecial;
        // Special means neither an ASCII letter, an ASCII digit nor an underscore, so a blank and
        // an accented letter both count.
        QTest::newRow("space is special") << "abcd 123"
                                          << "";
        QTest::newRow("at sign") << "abcd123@"
                                 << "";
        QTest::newRow("accented letter is special") << "abcd123é"
                                                    << "";
        // U+0663 is a digit in Unicode but not one of 0 to 9. With letters and "@" present, the
        // missing ASCII digit is what refuses this text.
        QTest::newRow("non-ASCII digit is no digit") << QString("abcdefg@\u0663") << kSpecial;
        QTest::newRow("long and mixed") << "Demo-pass1"
                                        << "";
    }
    void newPassword()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(validateNewPassword(text), message);
    }

    void signInPasswordHasNoRuleButPresence()
    {
        QCOMPARE(validateSignInPassword(""), QString("Enter your password!"));
        // Sign-in must not apply the rules for new passwords; even a single blank goes through.
        for (const char *text : {" ", "a", "short", "no rule at all"})
            QCOMPARE(validateSignInPassword(text), QString());
    }

    void confirmation_data()
    {
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("matches");
        QTest::newRow("equal") << "abcd123@"
                               << "abcd123@" << true;
        // Blanks at the ends are dropped on both sides before comparing, while those inside and
        // the case of letters still count.
        QTest::newRow("trailing space on the password") << "abcd123@"
                                                        << "abcd123@ " << true;
        QTest::newRow("blanks around the confirmation") << " abcd123@\t"
                                                        << "abcd123@" << true;
        QTest::newRow("inner space differs") << "abcd 123@"
                                             << "abcd123@" << false;
        QTest::newRow("case differs") << "Abcd123@"
                                      << "abcd123@" << false;
        // Two empty texts match, so this check alone does not ask for a password.
        QTest::newRow("both empty") << ""
                                    << "" << true;
    }
    void confirmation()
    {
        QFETCH(QString, confirmation);
        QFETCH(QString, password);
        QFETCH(bool, matches);
        QCOMPARE(validatePasswordConfirmation(confirmation, password),
                 matches ? QString() : QString("The passwords do not match!"));
    }

    void recordsRequireTheirTextMembers()
    {
        // Members the record does not know are ignored, but a number in place of text fails the
        // whole record instead of being converted.
        QCOMPARE(UserLoggedIn::fromJson(object(R"({"token":"t0k","extra":1})")).value().token, QString("t0k"));
        QVERIFY(UserLoggedIn::fromJson(object(R"({"token":12})")).isFailed());
        const auto status = UserVerificationandPkResponse::fromJson(object(R"({"verified":"true","userPK":"7"})"));
        QCOMPARE(status.value().verified, QString("true"));
        QCOMPARE(status.value().userPK, QString("7"));
        // A JSON boolean is not the text the service promises.
        QVERIFY(UserVerificationandPkResponse::fromJson(object(R"({"verified":true,"userPK":"7"})")).isFailed());
        QVERIFY(UserRegistrationResponse::fromJson(object(R"({"error":"false"})")).isFailed());
        const auto profile =
            ProfileData::fromJson(object(R"({"phone":"+15551234567","timezone":"Alaska","zipCode":"99501"})"));
        // The JSON names differ from the fields: "timezone" fills time_zone and "zipCode" fills
        // zip_code. Leaving out zipCode fails the record below.
        QCOMPARE(profile.value().time_zone, QString("Alaska"));
        QCOMPARE(profile.value().zip_code, QString("99501"));
        QVERIFY(ProfileData::fromJson(object(R"({"phone":"+15551234567","timezone":"Alaska"})")).isFailed());
    }

    void timeZoneListInItsOrder()
    {
        QStringList values;
        for (const TimeZones &zone : TimeZones::all())
            values << zone.value;
        QCOMPARE(values, QStringList({"Hawaii", "Alaska", "Pacific_Time", "Arizona", "Mountain_Time", "Central_Time",
                                      "Eastern_Time", "Indiana"}));
        // Positions count from 0, so 5 is Central_Time and 6 is Eastern_Time in the list above. An
        // entry added before them shifts both.
        QCOMPARE(TimeZones::all().at(5).display, QString("(GMT-06:00) Central Time (US & Canada)"));
        QCOMPARE(TimeZones::all().at(6).display, QString("(GMT-05:00) Eastern Time (US & Canada)"));
    }

    void stepsRunOneAfterTheOther()
    {
        QObject context;
        Task<Unit> first, second;
        QStringList log;
        bool done = false;
        runInOrder(&context,
                   {[&] {
                        // The step returns a copy of the task, and finishing `first` later must
                        // still reach the chain, so copies of a Task share one state.
                        log << "first started";
                        return first;
                    },
                    [&] {
                        log << "second started";
                        return second;
                    }},
                   [&] { done = true; });
        // Gives a second step started too early the chance to show itself in the log.
        QCoreApplication::processEvents();
        QCOMPARE(log, QStringList{"first started"});
        first.fail("disk full"); // a failed write does not stop the order
        QTRY_COMPARE(log, QStringList({"first started", "second started"}));
        // The second step has started but not finished, so the closing callback must still wait.
        QVERIFY(!done);
        second.succeed({});
        QTRY_VERIFY(done);
    }

    void stepsStopWithTheirContext()
    {
        // Allocated on the heap so that the test can delete it while the first step is still
        // running.
        auto *context = new QObject;
        Task<Unit> first;
        bool secondStarted = false;
        runInOrder(context,
                   {[&] { return first; },
                    [&] {
                        secondStarted = true;
                        return Task<Unit>::resolved({});
                    }},
                   {});
        delete context;
        first.succeed({});
        // That something does not happen cannot be waited for, so queued calls get 20 ms to arrive
        // before the check.
        QTest::qWait(20);
        QVERIFY(!secondStarted);
    }
};

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(tst_account_rules)
#include "tst_account_rules.moc"
