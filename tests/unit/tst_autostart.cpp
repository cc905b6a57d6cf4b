// The autostart entry's Exec line, read back by GLib (gio launch) as a desktop does at login: the
// program starts from any path, whatever its folder names hold.
#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_autostart : public QObject {
    Q_OBJECT
private slots:
    void theDesktopRunsTheProgramFromItsEntry_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "bin";
        QTest::newRow("space") << "My Programs";
        // A per cent sign starts a field code in an Exec line, and %f and %u are real ones: left
        // unescaped, they would not reach the program's path as written.
        QTest::newRow("per cent") << "100%done %f %u";
        QTest::newRow("double quote") << "say \"hi\"";
        QTest::newRow("single quote") << "it's";
        QTest::newRow("dollar and backtick") << "$HOME `id`";
        // After the C++ escapes the folder is named back\slash \n, with a backslash and the letter
        // n at its end, not a line break.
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
        // The program tells which path it was started as.
        const QString program = dir.filePath(folder + QStringLiteral("/orvotally"));
        const QString ran = dir.filePath(QStringLiteral("ran.txt"));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // $0 is the path the script was started as, and printf '%s' adds no line break, so the
        // file's content can be compared with the path exactly.
        script.write("#!/bin/sh\nprintf '%s' \"$0\" > \"$ORVO_RAN\"\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));

        const QString entryPath = dir.filePath(QStringLiteral("orvotally.desktop"));
        QFile entry(entryPath);
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write(("[Desktop Entry]\nType=Application\nName=Orvotally\nExec=" + Autostart::execValue(program) + "\n")
                        .toUtf8());
        entry.close();

        QProcess launch;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The script learns where to write from its environment, which it inherits by way of gio.
        environment.insert(QStringLiteral("ORVO_RAN"), ran);
        launch.setProcessEnvironment(environment);
        launch.start(gio, {QStringLiteral("launch"), entryPath});
        QVERIFY(launch.waitForFinished(10000));
        QVERIFY2(launch.exitCode() == 0, launch.readAllStandardError().constData());
        const auto told = [&ran] {
            QFile file(ran);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        // gio may return before the program has written its file, so the text is polled for up to
        // 10 seconds; told() gives an empty text until the file is there.
        QTRY_COMPARE_WITH_TIMEOUT(told(), program, 10000);
    }
};

QTEST_GUILESS_MAIN(tst_autostart)
#include "tst_autostart.moc"
