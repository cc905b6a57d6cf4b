/*
 * Checks how the program's settings are read from a command line and an environment, which
 * addresses are accepted, and how settings are turned back into arguments for another run. Nearly
 * all tests go through AppSettings::fromCommandLine, which returns the settings together with an
 * error text that is empty on success. The environment is handed in as an argument, so variables
 * of the machine running the tests do not matter. The round trip parses, writes the start
 * arguments, parses those again and compares both results.
 */
#include "core/app_settings.h"

#include <QDir>
#include <QTest>

class tst_app_settings : public QObject {
    Q_OBJECT
private slots:
    // Every way an address of this machine can be written, and names or addresses that only
    // look like one.
    void loopbackHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        for (const char *host : {"localhost", "LocalHost", "127.0.0.1", "127.4.5.6", "127.1", "0x7f.1", "2130706433",
                                 "127.000.000.001", "::1", "0:0:0:0:0:0:0:1", "::ffff:127.0.0.1"})
            QTest::newRow(host) << QString(host) << true;
        for (const char *host :
             {"", "example.com", "128.0.0.1", "126.255.255.255", "::2", "::ffff:10.0.0.1", "127.0.0.1.example.com",
              "localhost.example.com", "127.0.0.1.", "[::1]", "user@127.0.0.1"})
            QTest::newRow(*host ? host : "empty") << QString(host) << false;
    }
    void loopbackHosts()
    {
        QFETCH(QString, host);
        QFETCH(bool, loopback);
        QCOMPARE(isLoopbackHost(host), loopback);
    }

    void serviceAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        // Over https any of these hosts will do, with or without a port; plain http is accepted
        // for loopback hosts only.
        QTest::newRow("https host") << "https://api.orvotally.com" << true;
        QTest::newRow("https host and port") << "https://api.orvotally.com:8443" << true;
        QTest::newRow("http loopback v4") << "http://127.0.0.1:8765" << true;
        QTest::newRow("http loopback range") << "http://127.0.0.2" << true;
        QTest::newRow("http localhost") << "http://localhost:9000" << true;
        // Brackets belong to the address here, though isLoopbackHost refuses them in a bare host.
        QTest::newRow("http loopback v6") << "http://[::1]:9000" << true;
        QTest::newRow("http elsewhere") << "http://api.orvotally.com" << false;
        QTest::newRow("http private network") << "http://192.168.1.10" << false;
        QTest::newRow("localhost lookalike") << "http://localhost.example.com" << false;
        QTest::newRow("other scheme") << "ftp://api.orvotally.com" << false;
        // The address must end after the host or port: even a lone slash counts as a path and is
        // refused.
        QTest::newRow("trailing slash") << "https://api.orvotally.com/" << false;
        QTest::newRow("path") << "https://api.orvotally.com/orvo-api" << false;
        QTest::newRow("query") << "https://api.orvotally.com?x=1" << false;
        QTest::newRow("user info") << "https://user:pw@api.orvotally.com" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("not an address") << "api.orvotally.com" << false;
    }
    void serviceAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        // An empty text means accepted; otherwise it says what is wrong.
        const QString problem = checkServiceBaseUrl(address);
        QCOMPARE(problem.isEmpty(), accepted);
        // The same address has to get the same verdict as an option, and a refusal must quote it
        // so that the user sees which value was meant. The first argument stands for the program's
        // name.
        const auto parsed = AppSettings::fromCommandLine({"orvotally", "--service-url", address}, {});
        QCOMPARE(parsed.error.isEmpty(), accepted);
        if (!accepted)
            QVERIFY(parsed.error.contains(address));
    }

    // The Link page may have a path; without a setting it is the service's own page.
    void linkPage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("page"); // empty: refused
        QTest::newRow("default") << QStringList{"--service-url", "https://api.orvotally.com"}
                                 << "https://api.orvotally.com/plaid-link/";
        QTest::newRow("https with a path")
            << QStringList{"--plaid-link-url", "https://link.orvotally.com/bank/link.html"}
            << "https://link.orvotally.com/bank/link.html";
        QTest::newRow("http loopback") << QStringList{"--plaid-link-url", "http://127.0.0.1:8765/plaid-link/"}
                                       << "http://127.0.0.1:8765/plaid-link/";
        QTest::newRow("http elsewhere") << QStringList{"--plaid-link-url", "http://link.orvotally.com/"} << "";
        // Unlike the path, a query in the setting is refused.
        QTest::newRow("a query of its own")
            << QStringList{"--plaid-link-url", "https://link.orvotally.com/?token=x"} << "";
        QTest::newRow("a file") << QStringList{"--plaid-link-url", "file:///tmp/link.html"} << "";
    }
    void linkPage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, page);
        const auto parsed = AppSettings::fromCommandLine(QStringList{"orvotally"} + arguments, {});
        // An empty page in the table stands for a refusal, so exactly one of error and page is
        // empty.
        QCOMPARE(parsed.error.isEmpty(), !page.isEmpty());
        if (!page.isEmpty())
            QCOMPARE(parsed.settings.linkPageUrl(), QUrl(page));
    }

    void optionBeatsEnvironmentBeatsBuild()
    {
        // Each of the three sources decides one value: the host is given twice and the option
        // wins, the email comes from the environment alone, and the phone from neither.
        QProcessEnvironment environment;
        environment.insert("ORVO_SUPPORT_EMAIL", "env@orvotally.test");
        environment.insert("ORVO_WEBSITE_HOST", "env.orvotally.test");
        environment.insert("ORVO_PREVENT_CLOSE", "1");
        const auto parsed = AppSettings::fromCommandLine(
            {"orvotally", "--website-host", "option.orvotally.test", "--window-size", "900x700"}, environment);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        const AppSettings &s = parsed.settings;
        QCOMPARE(s.websiteHost, QString("option.orvotally.test"));
        QCOMPARE(s.supportEmail, QString("env@orvotally.test"));
        // Compared with the build's value rather than a fixed text, so the test holds whatever
        // number is built in.
        QCOMPARE(s.supportPhone, AppSettings::buildDefaults().supportPhone);
        QCOMPARE(s.windowSize, QSize(900, 700));
        QVERIFY(s.preventClose);
    }

    void defaultsAreHarmless()
    {
        const auto parsed = AppSettings::fromCommandLine({"orvotally"}, {});
        QVERIFY(parsed.error.isEmpty());
        const AppSettings &s = parsed.settings;
        QCOMPARE(s.windowTitle, QString("Orvotally"));
        QCOMPARE(s.windowSize, QSize(855, 645));
        QCOMPARE(s.requestTimeoutMs, 30000);
        QVERIFY(!s.preventClose);
        // Stripe's live publishable keys begin with "pk_live"; a run without settings must not
        // reach real payments.
        QVERIFY(!s.stripePublishableKey.startsWith("pk_live"));
    }

    // What another run (the autostart entry's) is started with: what this run was given, by
    // option or environment, and nothing else; read back, it gives the same settings.
    void startArgumentsCarryWhatWasGiven_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment"); // NAME=VALUE
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing given") << QStringList{} << QStringList{} << QStringList{};
        // Option and value are joined into one argument, so the blank in "/tmp/my profile" needs
        // no quoting.
        QTest::newRow("service and store")
            << QStringList{"--service-url", "http://127.0.0.1:8123", "--store-dir", "/tmp/my profile"} << QStringList{}
            << QStringList{"--service-url=http://127.0.0.1:8123", "--store-dir=/tmp/my profile"};
        // Another run may start in a different folder, where "profiles/a" would mean another
        // store, so the path is written out in full.
        QTest::newRow("relative store folder") << QStringList{"--store-dir", "profiles/a"} << QStringList{}
                                               << QStringList{"--store-dir=" + QDir::current().filePath("profiles/a")};
        // Variables come back as options, in the fixed order of startArguments. "ES" is reduced to
        // the code "es", and the switch set to 1 becomes an option without a value.
        QTest::newRow("from the environment")
            << QStringList{}
            << QStringList{"ORVO_SERVICE_URL=http://localhost:9000", "ORVO_NO_KEYCHAIN=1", "ORVO_LANGUAGE=ES"}
            << QStringList{"--service-url=http://localhost:9000", "--language=es", "--no-keychain"};
        // A variable that is set but empty counts as not given.
        QTest::newRow("an empty language") << QStringList{} << QStringList{"ORVO_LANGUAGE="} << QStringList{};
        // A value equal to the build's default is left out even when given, so this row depends on
        // the default title that defaultsAreHarmless expects.
        QTest::newRow("the build's own value")
            << QStringList{"--window-title", "Orvotally"} << QStringList{} << QStringList{};
        QTest::newRow("benchmarks' options")
            << QStringList{"--exit-on-first-frame", "--exit-on-first-usable-screen"} << QStringList{} << QStringList{};
        // The same list is input and expected output, so it must keep the order in which
        // startArguments writes. The title holds a double dash and quotes to show that they
        // survive inside a value. A new setting belongs here and in `values` below.
        const QStringList everySetting{"--service-url=https://pay.example.test",
                                       "--stripe-key=pk_test_1",
                                       "--website-host=site.example.test",
                                       "--support-email=help@example.test",
                                       "--support-phone=+1 555 0100",
                                       "--plaid-link-url=https://link.example.test/page",
                                       "--language=es",
                                       "--window-title=Bills -- \"mine\"",
                                       "--window-size=900x700",
                                       "--request-timeout=5000",
                                       "--store-dir=/tmp/p",
                                       "--prevent-close",
                                       "--no-keychain"};
        QTest::newRow("every setting") << everySetting << QStringList{} << everySetting;
    }
    void startArgumentsCarryWhatWasGiven()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(QStringList, expected);
        QProcessEnvironment variables;
        // The first call takes the text before the first "=", the second all that follows it, so a
        // value may itself contain "=".
        for (const QString &pair : environment)
            variables.insert(pair.section('=', 0, 0), pair.section('=', 1));
        const auto parsed = AppSettings::fromCommandLine(QStringList{"orvotally"} + arguments, variables);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        const QStringList started = parsed.settings.startArguments();
        QCOMPARE(started, expected);

        // Read back with an empty environment: the arguments alone have to carry what the
        // variables gave before.
        const auto again = AppSettings::fromCommandLine(QStringList{"orvotally"} + started, {});
        QVERIFY2(again.error.isEmpty(), qPrintable(again.error));
        // Flattens the settings to texts, so that a failed comparison shows which entry differs.
        // The store folder is made absolute on both sides, because the first run may hold
        // "profiles/a" and the second its full path.
        const auto values = [](const AppSettings &s) {
            return QStringList{s.serviceBaseUrl.toString(),
                               s.stripePublishableKey,
                               s.websiteHost,
                               s.supportEmail,
                               s.supportPhone,
                               s.plaidLinkUrl.toString(),
                               s.language ? languageCode(*s.language) : QString(),
                               s.windowTitle,
                               QString("%1x%2").arg(s.windowSize.width()).arg(s.windowSize.height()),
                               QString::number(s.requestTimeoutMs),
                               QDir::current().absoluteFilePath(s.storeDir),
                               QString::number(s.preventClose),
                               QString::number(s.useKeychain)};
        };
        QCOMPARE(values(again.settings), values(parsed.settings));
        // These two are left out of `values` because they are dropped on purpose: in the
        // benchmarks' row the first run has them set and the second must not.
        QVERIFY(!again.settings.exitOnFirstFrame && !again.settings.exitOnFirstUsableScreen);
    }

    void badValuesAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("size without x") << QStringList{"--window-size", "855"};
        QTest::newRow("size too small") << QStringList{"--window-size", "10x10"};
        QTest::newRow("time-out zero") << QStringList{"--request-timeout", "0"};
        QTest::newRow("time-out text") << QStringList{"--request-timeout", "soon"};
        QTest::newRow("unknown option") << QStringList{"--no-such-thing"};
        // "es" is accepted above, but a language without texts, or one with a country added, is an
        // error and does not fall back to a default.
        QTest::newRow("a language without texts") << QStringList{"--language", "fr"};
        QTest::newRow("a locale, not a language") << QStringList{"--language", "es_MX"};
    }
    void badValuesAreRefused()
    {
        QFETCH(QStringList, arguments);
        const auto parsed = AppSettings::fromCommandLine(QStringList{"orvotally"} + arguments, {});
        // A refusal, even of an unknown option, comes back as text in the result, so the caller
        // decides how to end.
        QVERIFY(!parsed.error.isEmpty());
    }
};

// Runs with a QCoreApplication only, as reading settings needs no display.
QTEST_GUILESS_MAIN(tst_app_settings)
#include "tst_app_settings.moc"
