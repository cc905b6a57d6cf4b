#include "core/display_language.h"
#include "core/failure_words.h"
#include "core/iso_date.h"
#include "core/language.h"
#include "core/money.h"
#include "core/readable.h"
#include "models/history_columns.h"
#include "models/history_csv.h"
#include "models/payment_outcome.h"
#include "models/profile_records.h"

#include <QCoreApplication>
#include <QDate>
#include <QTest>

using Choice = DesktopPreferences::LanguageChoice;

// Which language a run shows, and what showing it changes: the texts (ours and Qt's own) and the
// locale of money and dates, never what goes to the service.
class tst_language : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { useLanguage(Language::English); }

    // The desktop's languages come most wanted first, as QLocale::uiLanguages() gives them.
    void theDesktopsFirstLanguageWithTextsWins_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<Language>("language");
        QTest::newRow("Spanish of Mexico") << QStringList{"es-MX", "es-Latn-MX"} << Language::Spanish;
        QTest::newRow("Spanish in capitals") << QStringList{"ES"} << Language::Spanish;
        QTest::newRow("Latin American Spanish") << QStringList{"es-419"} << Language::Spanish;
        QTest::newRow("French, then Spanish") << QStringList{"fr", "fr-Latn-FR", "fr-FR", "es"} << Language::Spanish;
        QTest::newRow("English, then Spanish") << QStringList{"en-US", "es"} << Language::English;
        QTest::newRow("only German") << QStringList{"de-DE"} << Language::English;
        QTest::newRow("Estonian is not Spanish") << QStringList{"et-EE", "eu"} << Language::English;
        QTest::newRow("the C locale") << QStringList{"C"} << Language::English;
        QTest::newRow("nothing") << QStringList{} << Language::English;
    }
    void theDesktopsFirstLanguageWithTextsWins()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(Language, language);
        QCOMPARE(desktopLanguage(uiLanguages), language);
        QCOMPARE(chosenLanguage(std::nullopt, Choice::System, uiLanguages), language);
    }

    void theRunsLanguageThenSettingsThenTheDesktop()
    {
        const QStringList spanishDesktop{"es-US"};
        QCOMPARE(chosenLanguage(Language::English, Choice::Spanish, spanishDesktop), Language::English);
        QCOMPARE(chosenLanguage(std::nullopt, Choice::English, spanishDesktop), Language::English);
        QCOMPARE(chosenLanguage(std::nullopt, Choice::Spanish, {"en-US"}), Language::Spanish);
        QCOMPARE(chosenLanguage(std::nullopt, Choice::System, spanishDesktop), Language::Spanish);
    }

    void spanishBringsOurTextsQtsTextsAndTheLocale()
    {
        useLanguage(Language::Spanish);
        QCOMPARE(languageInUse(), Language::Spanish);
        QCOMPARE(QCoreApplication::translate("SecondaryPage", "Back"), QStringLiteral("Atrás"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
        QCOMPARE(readableDate(QDate(2026, 12, 15)), QStringLiteral("15 dic 2026"));
        QCOMPARE(readableDollars(Money::fromCents(123450)), QStringLiteral("$ 1,234.50"));
        QCOMPARE(QLocale(), displayLocale());
        // What is sent and stored reads the same in any language.
        QCOMPARE(Money::fromText(u"1234.50")->toText(), QStringLiteral("1234.50"));
        QCOMPARE(isoDayText(QDate(2026, 12, 15)), QStringLiteral("2026-12-15"));

        useLanguage(Language::English);
        QCOMPARE(QCoreApplication::translate("SecondaryPage", "Back"), QStringLiteral("Back"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(readableDate(QDate(2026, 12, 15)), QStringLiteral("Dec 15, 2026"));
        QCOMPARE(QLocale(), QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Tables and patterns made once, in the language of their first use, still give the words of
    // the language shown when they are asked again.
    void textsKeptFromEarlierAreShownInTheLanguageOfNow()
    {
        const QString englishRefusal = paymentRefusalReason(QStringLiteral("card_declined"));
        QCOMPARE(FailureWords::of(FailureWords::serviceError(503)), FailureWords::serviceError(503));
        const QString englishZone = TimeZones::all().at(0).display;

        useLanguage(Language::Spanish);
        QCOMPARE(paymentRefusalReason(QStringLiteral("card_declined")),
                 QStringLiteral("Su tarjeta fue rechazada. Pruebe con otra tarjeta o llame a su banco."));
        QCOMPARE(paymentRefusalReason(sessionEndedReason),
                 QStringLiteral("Su sesión terminó. Inicie sesión de nuevo."));
        QCOMPARE(paymentRefusalReason(QStringLiteral("no such reason")), QString());
        // A service error in Spanish is still told as itself, not as an unreadable answer.
        QCOMPARE(FailureWords::of(FailureWords::serviceError(503)),
                 QStringLiteral("El servicio respondió con un error (503). Inténtelo de nuevo más tarde."));
        QCOMPARE(FailureWords::of(QStringLiteral("not JSON")), FailureWords::unreadable());
        QCOMPARE(TimeZones::all().at(0).display, QStringLiteral("(GMT-10:00) Hawái"));
        QCOMPARE(TimeZones::all().at(0).value, QStringLiteral("Hawaii"));
        QCOMPARE(historyColumns().first(), QStringLiteral("N.º de pago"));
        // The CSV file is data: its header is the same in every language.
        QVERIFY(HistoryCsv::write({}).startsWith("Payment Id,Biller,Date,Amount\r\n"));

        useLanguage(Language::English);
        QCOMPARE(paymentRefusalReason(QStringLiteral("card_declined")), englishRefusal);
        QCOMPARE(TimeZones::all().at(0).display, englishZone);
    }
};

QTEST_GUILESS_MAIN(tst_language)
#include "tst_language.moc"
