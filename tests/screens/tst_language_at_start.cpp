// The client as started (startClient) shows the desktop's language unless Settings or the run
// says otherwise. This test runs on a desktop that wants French, then Spanish (LANGUAGE=fr:es
// over LANG=en_US.UTF-8, set in tests/screens/CMakeLists.txt): the client has no French, so the
// desktop's language is Spanish.

#include "client_start.h"
#include "core/app_settings.h"
#include "core/display_language.h"
#include "platform/main_window.h"
#include "shell/welcome_screen.h"
#include "test_support.h"
#include "toolkit/navigator.h"

#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Each row starts a whole client from a store, a command line and an environment of its own, then
// reads the language off what the client shows.
class tst_language_at_start : public QObject {
    Q_OBJECT
private slots:
    // The language belongs to the process, not to the window. Without this, a row that expects
    // Spanish could pass on what the row before it left behind.
    void cleanup() { useLanguage(Language::English); }

    void theDesktopsLanguageUnlessSettingsOrTheRunSayOtherwise_data()
    {
        QTest::addColumn<QString>("stored");    // desktop/language in the store; empty: none
        QTest::addColumn<QString>("forTheRun"); // ORVO_LANGUAGE; empty: not given
        QTest::addColumn<QString>("logoName");  // what the welcome screen calls its logo
        QTest::newRow("the desktop's") << ""
                                       << ""
                                       << "Logotipo de Orvotally";
        QTest::newRow("Same as the desktop") << "system"
                                             << ""
                                             << "Logotipo de Orvotally";
        QTest::newRow("English in Settings") << "en"
                                             << ""
                                             << "Orvotally logo";
        // A stored value that is no known language counts as no choice: "fr" falls through to the
        // desktop's Spanish, not to English.
        QTest::newRow("a choice this client does not know") << "fr"
                                                            << ""
                                                            << "Logotipo de Orvotally";
        // This row and the next set the store and the run against each other, once each way, so
        // neither language can win by being a default.
        QTest::newRow("English for the run") << "es"
                                             << "en"
                                             << "Orvotally logo";
        QTest::newRow("Spanish for the run") << "en"
                                             << "es"
                                             << "Logotipo de Orvotally";
    }
    void theDesktopsLanguageUnlessSettingsOrTheRunSayOtherwise()
    {
        QFETCH(QString, stored);
        QFETCH(QString, forTheRun);
        QFETCH(QString, logoName);
        QTemporaryDir store;
        // QSettings writes its file at the latest when it is destroyed, so the object lives in
        // this block and the value is on disk before the client starts. An empty `stored` leaves
        // no file at all.
        if (!stored.isEmpty()) {
            QSettings file(store.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
            file.setValue(QStringLiteral("desktop/language"), stored);
        }
        // Starts out empty instead of copying the process's environment, so an ORVO_LANGUAGE set
        // where the tests run does not enter the row.
        QProcessEnvironment environment;
        if (!forTheRun.isEmpty())
            environment.insert(QStringLiteral("ORVO_LANGUAGE"), forTheRun);
        // The address refuses connections and the store is the temporary directory, so the row
        // needs no service and does not touch the user's own settings.
        const AppSettings::Parsed parsed = AppSettings::fromCommandLine(
            {QStringLiteral("orvotally"), QStringLiteral("--service-url"), refusingServiceUrl().toString(),
             QStringLiteral("--store-dir"), store.path(), QStringLiteral("--no-keychain")},
            environment);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));

        const std::unique_ptr<MainWindow> window = startClient(parsed.settings);
        QTRY_VERIFY(qobject_cast<WelcomeScreen *>(window->navigator()->top()));
        // Any logo name but the English one counts as Spanish, so a row for a third language would
        // need a column of its own.
        const bool spanish = logoName != QLatin1String("Orvotally logo");
        QCOMPARE(languageInUse(), spanish ? Language::Spanish : Language::English);
        const QList<QWidget *> logos = window->navigator()->top()->findChildren<QWidget *>();
        QVERIFY(std::any_of(logos.cbegin(), logos.cend(),
                            [&](QWidget *widget) { return widget->accessibleName() == logoName; }));
        // Money and dates follow the language; Qt's own texts come with it.
        QCOMPARE(QLocale().toString(QDate(2026, 12, 15), QStringLiteral("d MMM yyyy")),
                 spanish ? QStringLiteral("15 dic 2026") : QStringLiteral("15 Dec 2026"));
        // translate() gives the source text back when no translator knows it, so "Cancel" also
        // holds in English with no Qt catalogue loaded.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 spanish ? QStringLiteral("Cancelar") : QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(tst_language_at_start)
#include "tst_language_at_start.moc"
