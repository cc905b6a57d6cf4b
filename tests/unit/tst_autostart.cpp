// The autostart entry as a desktop reads it at login: its Exec line, read back by GLib (gio
// launch), starts the program from any path with this run's options, whatever their texts hold;
// its icon is the one the package installs.
#include "core/app_settings.h"
#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The value of `key` in the desktop entry at `path`, as written ("" when it has none).
QString entryValue(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

} // namespace

class tst_autostart : public QObject {
    Q_OBJECT
private slots:
    void theDesktopRunsTheProgramFromItsEntry_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "bin";
        QTest::newRow("space") << "My Programs";
        QTest::newRow("per cent") << "100%done %f %u";
        QTest::newRow("double quote") << "say \"hi\"";
        QTest::newRow("single quote") << "it's";
        QTest::newRow("dollar and backtick") << "$HOME `id`";
        QTest::newRow("backslash") << "back\\slash \\n";
        QTest::newRow("non-Latin") << QStringLiteral("Programme Ünïcø∂e 東京");
    }
    void theDesktopRunsTheProgramFromItsEntry()
    {
        QFETCH(QString, folder);
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        if (gio.isEmpty())
            QSKIP("gio (libglib2.0-bin) is not installed");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(folder));
        // The program tells which path it was started as, and with which arguments.
        const QString program = dir.filePath(folder + QStringLiteral("/orvotally"));
        const QStringList arguments{QStringLiteral("--service-url=http://127.0.0.1:8123"),
                                    QStringLiteral("--store-dir=") + dir.filePath(folder)};
        const QString ran = dir.filePath(QStringLiteral("ran.txt"));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > \"$ORVO_RAN\"\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));

        const QString entryPath = dir.filePath(QStringLiteral("orvotally.desktop"));
        QFile entry(entryPath);
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write(("[Desktop Entry]\nType=Application\nName=Orvotally\nExec="
                     + Autostart::execValue(program, arguments) + "\n")
                        .toUtf8());
        entry.close();

        QProcess launch;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ORVO_RAN"), ran);
        launch.setProcessEnvironment(environment);
        launch.start(gio, {QStringLiteral("launch"), entryPath});
        QVERIFY(launch.waitForFinished(10000));
        QVERIFY2(launch.exitCode() == 0, launch.readAllStandardError().constData());
        const auto told = [&ran] {
            QFile file(ran);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(told(), (QStringList{program} + arguments).join(QChar(0)) + QChar(0), 10000);
    }

    // The entry written from Settings: this program with the options this run was given (none
    // when none was), and the icon of the package's desktop entry, installed under that name.
    void theEntryStartsThisRunAgainUnderTheInstalledIcon()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const AppSettings before = AppSettings::current();
        const auto restore = qScopeGuard([&before] {
            AppSettings::setCurrent(before);
            qunsetenv("XDG_CONFIG_HOME");
        });
        const auto parsed = AppSettings::fromCommandLine(
            {"orvotally", "--service-url", "http://127.0.0.1:8123", "--store-dir", "profile", "--exit-on-first-frame"},
            {});
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));

        // The entry's Exec value once written for these settings.
        const auto writtenExec = [](const AppSettings &settings) {
            AppSettings::setCurrent(settings);
            const QString problem = Autostart::setEnabled(true);
            return problem.isEmpty() ? entryValue(Autostart::entryPath(), "Exec") : problem;
        };
        const QString program = QCoreApplication::applicationFilePath();
        QCOMPARE(writtenExec(parsed.settings),
                 Autostart::execValue(program, {"--service-url=http://127.0.0.1:8123",
                                                "--store-dir=" + QDir::current().absoluteFilePath("profile")}));
        QVERIFY(Autostart::entryPath().startsWith(config.path()));
        const QString icon = entryValue(QStringLiteral(PACKAGED_DESKTOP_ENTRY), "Icon");
        QVERIFY(!icon.isEmpty());
        QCOMPARE(entryValue(Autostart::entryPath(), "Icon"), icon);
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (!validator.isEmpty()) {
            QProcess validate;
            validate.start(validator, {Autostart::entryPath()});
            QVERIFY(validate.waitForFinished(10000));
            const QByteArray report = validate.readAllStandardOutput() + validate.readAllStandardError();
            QVERIFY2(validate.exitCode() == 0 && report.isEmpty(), report.constData());
        }

        QCOMPARE(writtenExec(AppSettings::buildDefaults()), Autostart::execValue(program));
        QVERIFY(Autostart::setEnabled(false).isEmpty());
        QVERIFY(!Autostart::isEnabled());
    }
};

QTEST_GUILESS_MAIN(tst_autostart)
#include "tst_autostart.moc"
