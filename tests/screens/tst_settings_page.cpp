/*
 * Drives the settings page through its own controls and then checks what was kept: the stored
 * preferences, the language in use and the autostart entry on disk. The configuration folder is a
 * temporary one shared by all the tests here, so the entry is removed before each test and the
 * language put back to English after it. Controls are looked up by object name, which makes those
 * names part of what the page must keep. The last test needs no page and checks only how a
 * program's path is written on an Exec line.
 */
#include "core/desktop_preferences.h"
#include "core/display_language.h"
#include "platform/autostart.h"
#include "screen_harness.h"
#include "settings/settings_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSpinBox>
#include <QtTest>

// The settings page keeps each choice at once, and the start-at-login box writes and removes a
// real autostart entry that a desktop can read.
class TestSettingsPage : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    // Has to run before anything asks for the autostart path, so that the entry lands in the
    // temporary folder and not among the user's own login programs.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8()); }
    // An entry left by an earlier test would make the box start out ticked. Removing a file that
    // is not there does no harm.
    void init() { QFile::remove(Autostart::entryPath()); }
    // The language holds for the whole process. QtTest runs this after a failed test too, so a
    // test that stops while in Spanish does not spoil the next.
    void cleanup() { useLanguage(Language::English); }

    void choicesAreKeptAtOnce()
    {
        ScreenHarness h;
        auto *page = h.push(new SettingsPage);
        auto *reminders = page->findChild<QCheckBox *>(QStringLiteral("remindersOn"));
        auto *days = page->findChild<QSpinBox *>(QStringLiteral("reminderDaysAhead"));
        auto *tray = page->findChild<QCheckBox *>(QStringLiteral("keepRunningInTray"));
        QVERIFY(reminders && days && tray);
        // With nothing stored yet the page shows the defaults: reminders on, three days ahead.
        QVERIFY(reminders->isChecked());
        QCOMPARE(days->value(), 3);
        for (QWidget *control : std::initializer_list<QWidget *>{reminders, days, tray})
            QVERIFY(!control->accessibleName().isEmpty());
        saveShot(&h.root, "settings_page");

        days->setValue(1);
        // The unit follows the number, so both the singular and the plural are read. The 9 is kept
        // for the later checks because it differs from the default 3.
        QCOMPARE(days->text(), QString("1 day"));
        days->setValue(9);
        QCOMPARE(days->text(), QString("9 days"));
        QCOMPARE(DesktopPreferences::reminderDaysAhead(), 9);
        reminders->click();
        QCOMPARE(DesktopPreferences::remindersOn(), false);
        QVERIFY(!days->isEnabled()); // no days to choose while reminders are off

        // A page opened later shows what was kept.
        auto *again = h.push(new SettingsPage);
        // The first page is still open beneath; the new one can have the 9 only from the stored
        // preferences.
        QCOMPARE(again->findChild<QSpinBox *>(QStringLiteral("reminderDaysAhead"))->value(), 9);
        QVERIFY(!again->findChild<QCheckBox *>(QStringLiteral("remindersOn"))->isChecked());
    }

    // A language chosen here is kept, shows at once on a page made again in it with the focus on the
    // choice, and leaves the page beneath as it was, with what was typed in it.
    void aLanguageShowsAtOnceAndNothingTypedIsLost()
    {
        ScreenHarness h;
        auto *beneath = new QWidget;
        auto *typed = new QLineEdit(beneath);
        typed->setText(QStringLiteral("Ana María"));
        h.push(beneath);
        auto *page = h.push(new SettingsPage);
        h.root.activateWindow();
        // Only an active window has a focus widget, and the focus is checked after the language
        // changes.
        QVERIFY(QTest::qWaitForWindowActive(&h.root));
        auto *language = page->findChild<QComboBox *>(QStringLiteral("language"));
        QVERIFY(language);
        // The list's order must follow the enum, since an index is cast to a choice and back
        // throughout.
        QCOMPARE(language->currentIndex(), int(DesktopPreferences::LanguageChoice::System));
        QCOMPARE(language->accessibleName(), QStringLiteral("Show Orvotally in"));
        // A language is listed under its own name, even while the page is in English.
        QCOMPARE(language->itemText(2), QStringLiteral("Español"));

        const auto choose = [&](DesktopPreferences::LanguageChoice choice) -> SettingsPage * {
            // The page is replaced by the choice it makes, so it may be deleted meanwhile; the
            // QPointer then turns null instead of dangling. The wait ends when another settings
            // page is on top, and a timeout gives null, not the old page.
            const QPointer<SettingsPage> before = h.top<SettingsPage>();
            before->findChild<QComboBox *>(QStringLiteral("language"))->setCurrentIndex(int(choice));
            if (!QTest::qWaitFor([&] { return h.top<SettingsPage>() && h.top<SettingsPage>() != before; }))
                return nullptr;
            return h.top<SettingsPage>();
        };
        SettingsPage *spanish = choose(DesktopPreferences::LanguageChoice::Spanish);
        QVERIFY(spanish);
        saveShot(&h.root, "settings_language_es");
        QCOMPARE(DesktopPreferences::languageChoice(), DesktopPreferences::LanguageChoice::Spanish);
        QCOMPARE(languageInUse(), Language::Spanish);
        auto *chosen = spanish->findChild<QComboBox *>(QStringLiteral("language"));
        QCOMPARE(chosen->accessibleName(), QStringLiteral("Mostrar Orvotally en"));
        QCOMPARE(chosen->currentIndex(), int(DesktopPreferences::LanguageChoice::Spanish));
        QCOMPARE(QApplication::focusWidget(), chosen);
        // Still two deep: the new page took the old one's place. Had it been pushed on top, the
        // depth would be 3.
        QCOMPARE(h.navigator->depth(), 2);
        QCOMPARE(h.navigator->beneath(spanish), beneath);
        QCOMPARE(typed->text(), QStringLiteral("Ana María"));

        // The desktop's language here is English.
        SettingsPage *english = choose(DesktopPreferences::LanguageChoice::System);
        QVERIFY(english);
        QCOMPARE(languageInUse(), Language::English);
        QCOMPARE(english->findChild<QComboBox *>(QStringLiteral("language"))->accessibleName(),
                 QStringLiteral("Show Orvotally in"));
        saveShot(&h.root, "settings_language_en");
        QCOMPARE(typed->text(), QStringLiteral("Ana María"));
    }

    void startAtLoginWritesAndRemovesTheAutostartEntry()
    {
        ScreenHarness h;
        auto *page = h.push(new SettingsPage);
        auto *start = page->findChild<QCheckBox *>(QStringLiteral("startAtLogin"));
        QVERIFY(start && !start->isChecked());

        start->click();
        QVERIFY(QFile::exists(Autostart::entryPath()));
        QVERIFY(DesktopPreferences::startAtLogin());
        // A desktop entry is laid out like an INI file, so QSettings can read it back as another
        // program would.
        QSettings entry(Autostart::entryPath(), QSettings::IniFormat);
        entry.beginGroup(QStringLiteral("Desktop Entry"));
        QCOMPARE(entry.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
        QCOMPARE(entry.value(QStringLiteral("Exec")).toString(), QCoreApplication::applicationFilePath());

        start->click();
        QVERIFY(!QFile::exists(Autostart::entryPath()));
        QVERIFY(!DesktopPreferences::startAtLogin());
    }

    void aFolderThatCannotBeWrittenIsSaidAndTheBoxStaysOff()
    {
        // A file where the autostart folder should be: the entry cannot be written.
        QDir(m_config.filePath(QStringLiteral("autostart"))).removeRecursively();
        // A folder left by an earlier test has to go first, since a file cannot be opened for
        // writing where a directory stands.
        QFile blocker(m_config.filePath(QStringLiteral("autostart")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScreenHarness h;
        auto *page = h.push(new SettingsPage);
        auto *start = page->findChild<QCheckBox *>(QStringLiteral("startAtLogin"));
        start->click();
        // The click ticked the box; the page has to untick it again when the write fails.
        QVERIFY(!start->isChecked());
        auto *problem = page->findChild<QLabel *>(QStringLiteral("startAtLoginProblem"));
        QVERIFY(problem->isVisible());
        QVERIFY(problem->text().contains(QLatin1String("try again")));
        QVERIFY(!DesktopPreferences::startAtLogin());
        // Frees the name, so that the folder can be made there again.
        QFile::remove(blocker.fileName());
    }

    void execLinesQuoteWhatNeedsIt_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/orvotally"
                               << "/usr/bin/orvotally";
        QTest::newRow("space") << "/opt/my apps/orvotally"
                               << "\"/opt/my apps/orvotally\"";
        // Two layers of escaping: inside the quotes " and $ each get a backslash, then every
        // backslash is doubled for the entry's string format. So a"b ends up with two backslashes
        // before the quote mark.
        QTest::newRow("quote and dollar") << "/opt/a\"b$c/orvotally"
                                          << "\"/opt/a\\\\\"b\\\\$c/orvotally\"";
        // The same two layers turn one backslash into two and then into four.
        QTest::newRow("backslash") << "/opt/a\\b/orvotally"
                                   << "\"/opt/a\\\\\\\\b/orvotally\"";
        // Desktops look for the program before they expand "%%": env is what they look for.
        QTest::newRow("per cent") << "/opt/100%/orvotally"
                                  << "env \"/opt/100%%/orvotally\"";
    }
    void execLinesQuoteWhatNeedsIt()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(Autostart::execValue(program), exec);
    }
};

QTEST_MAIN(TestSettingsPage)
#include "tst_settings_page.moc"
