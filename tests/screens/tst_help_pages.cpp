#include "core/app_settings.h"
#include "core/display_language.h"
#include "help/card_button.h"
#include "help/faqs.h"
#include "help/faqs_contents.h"
#include "help/how_it_works.h"
#include "platform/main_window.h"
#include "platform/url_launcher.h"
#include "shell/coming_soon.h"
#include "test_support.h"
#include "toolkit/navigator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The main window takes the settings current at the moment it is built, so a test must call
// setCurrent() before it declares a Window. The opener label lies under the page being tested and
// gives the back button something to return to.
struct Window {
    MainWindow window{AppSettings::current()};
    QLabel *opener = new QLabel("opener");
    Window()
    {
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.navigator()->push(opener);
    }
    // Builds the page only when called, after the window is up, and returns it so the test can
    // reach its parts while it is on top.
    template <typename Page>
    Page *open()
    {
        auto *page = new Page;
        window.navigator()->push(page);
        return page;
    }
};

// Searches at every depth below root and takes in hidden labels too, so the text of a closed
// answer is found as well. The root's own text is not included.
QStringList labelTexts(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// The snack bar on show, if any: its text.
QString toastText(MainWindow &window)
{
    // The toast is itself an overlay, so the overlay is tested directly and not its children. With
    // no toast up the result is an empty string, which lets callers poll with QTRY_COMPARE until
    // the words appear.
    for (QWidget *overlay : window.navigator()->overlays()) {
        if (auto *label = qobject_cast<QLabel *>(overlay); label && label->objectName() == QLatin1String("toast"))
            return label->text();
    }
    return {};
}

// The dialog that says an address could not be opened: its words and the address shown to copy.
struct UnopenedDialog {
    QString problem;
    QString address;
    // Stays null when no such dialog is up, which is how a test can tell that it has closed.
    QPushButton *copy = nullptr;
};
UnopenedDialog unopenedDialog(MainWindow &window)
{
    UnopenedDialog dialog;
    for (QWidget *overlay : window.navigator()->overlays()) {
        // The address field marks the right overlay; others, such as a toast, are passed over.
        // With no match the result keeps its empty strings and null button.
        auto *address = overlay->findChild<QLineEdit *>("unopenedAddress");
        if (!address)
            continue;
        dialog.problem = overlay->findChild<QLabel *>("unopenedProblem")->text();
        dialog.address = address->text();
        // The button is picked by its English words, so this helper finds it only while the
        // language is English.
        for (QPushButton *button : overlay->findChildren<QPushButton *>())
            if (button->text() == "Copy address")
                dialog.copy = button;
    }
    return dialog;
}

// Lets the launcher's debug line through whatever QT_LOGGING_RULES the run has.
void enableLauncherDebug(QLoggingCategory *category)
{
    // Qt calls the filter for every category, so the name is compared and the others keep the
    // levels they have.
    if (qstrcmp(category->categoryName(), "orvotally.launcher") == 0)
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

class tst_help_pages : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function, even one that stopped at a failed check, so a
    // test that switched to Spanish cannot upset the English wording expected by the next.
    void cleanup() { useLanguage(Language::English); }

    void faqsOpenWithTheFirstAnswer()
    {
        Window w;
        Faqs *faqs = w.open<Faqs>();
        QCOMPARE(faqs->titleLabel()->text(), QString("FAQS"));
        const auto &entries = frequently_asked_questions();
        QCOMPARE(entries.size(), 8);
        QCOMPARE(faqs->question(0)->text(), QString("How Does Orvotally Work?"));
        for (int i = 0; i < 8; ++i) {
            const QString question = entries[i].value("question");
            // A question must end in a question mark with no space before it; "Work?" passes and
            // "Work ?" does not.
            QVERIFY2(question.endsWith("?") && !question.endsWith(" ?"), qPrintable(question));
            // Slips the answers once had.
            for (const char *slip : {"upto", "sent sent", "Its ", "Orvo wallet", "Apple pay"})
                QVERIFY2(!entries[i].value("answer").contains(slip), slip);
            QCOMPARE(faqs->question(i)->text(), entries[i].value("question"));
            // Only entry 0 is open on arrival. The colour check on the next line follows the same
            // rule: the open question has the normal text colour, the other seven the closed tone.
            QCOMPARE(faqs->answer(i)->isVisible(), i == 0);
            QCOMPARE(faqs->question(i)->textColor(), Theme::colour(i == 0 ? Colour::text : Faqs::closedQuestionTone));
        }
        // The list must hold the answer as one whole element, so an answer split over several
        // labels would fail here.
        QVERIFY(labelTexts(faqs->answer(0)).contains(entries[0].value("answer")));
        saveShot(&w.window, "faqs");
    }

    // The questions and answers are kept in English in a table and shown in the language in use.
    void faqsAreShownInTheLanguageInUse()
    {
        // Set before the page is built, so its texts are made in Spanish from the start.
        useLanguage(Language::Spanish);
        Window w;
        Faqs *faqs = w.open<Faqs>();
        QCOMPARE(faqs->titleLabel()->text(), QString("Preguntas frecuentes"));
        QCOMPARE(faqs->question(0)->text(), QString("¿Cómo funciona Orvotally?"));
        QCOMPARE(faqs->question(0)->accessibleName(), QString("¿Cómo funciona Orvotally?"));
        const auto &entries = frequently_asked_questions();
        for (int i = 0; i < entries.size(); ++i) {
            const QString question = faqs->question(i)->text();
            // A question left untranslated would equal its English table entry, so every entry is
            // compared with its own, not just the first.
            QVERIFY2(question.startsWith("¿") && question != entries[i].value("question"), qPrintable(question));
            const QStringList answer = labelTexts(faqs->answer(i));
            // One label per answer makes first() below certain to be the answer's text.
            QCOMPARE(answer.size(), 1);
            QVERIFY2(answer.first() != entries[i].value("answer"), qPrintable(answer.first()));
        }
        saveShot(&w.window, "faqs_es");
    }

    // Opening a question closes the one open before, and clicking the open one does not close it,
    // so there is never a moment with no answer shown.
    void exactlyOneAnswerIsShownAtATime()
    {
        Window w;
        Faqs *faqs = w.open<Faqs>();
        QTest::mouseClick(faqs->question(3), Qt::LeftButton);
        QCOMPARE(faqs->openEntry(), 3);
        QVERIFY(faqs->answer(3)->isVisible());
        QVERIFY(!faqs->answer(0)->isVisible());
        QCOMPARE(faqs->question(3)->textColor(), Theme::text());
        QCOMPARE(faqs->question(0)->textColor(), Theme::colour(Faqs::closedQuestionTone));
        QVERIFY(labelTexts(faqs->answer(3))
                    .contains("Orvo Wallet is our app-based digital wallet that allows you to make payments quickly "
                              "without using your "
                              "credit card or bank. You just have to top up funds to your Orvo Wallet. Payments made "
                              "through Orvo Wallet "
                              "are processed on the same day."));

        QTest::mouseClick(faqs->question(3), Qt::LeftButton); // the open one stays open
        QVERIFY(faqs->answer(3)->isVisible());
        // The keyboard opens a question as a tap does.
        faqs->question(7)->setFocus();
        QTest::keyClick(faqs->question(7), Qt::Key_Space);
        QCOMPARE(faqs->openEntry(), 7);
        // Counts over all eight, since checking entry 7 alone would not show that entry 3 had
        // closed.
        int shown = 0;
        for (int i = 0; i < 8; ++i)
            shown += faqs->answer(i)->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
    }

    void howItWorksOpensTheHttpsAddressAndStays()
    {
        AppSettings settings = AppSettings::current();
        settings.websiteHost = "www.example.test";
        AppSettings::setCurrent(settings);
        QList<QUrl> opened;
        // The first function answers whether an address can be opened, the second does the
        // opening. Here both succeed and the second keeps the address, so no real browser starts.
        UrlLauncher::TestPlatform platform([](const QUrl &) { return true; },
                                           [&](const QUrl &url) {
                                               opened << url;
                                               return true;
                                           });
        Window w;
        HowItWorks *page = w.open<HowItWorks>();
        QCOMPARE(page->titleLabel()->text(), QString("How it Works"));
        QVERIFY(labelTexts(page).contains("Please visit the link below:"));
        QCOMPARE(page->link()->text(), QString("www.example.test/how-it-works/"));
        QCOMPARE(page->link()->accessibleName(), page->link()->text());
        QCOMPARE(page->link()->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(page->link(), Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl("https://www.example.test/how-it-works/")});
        // The page must still be on top after the link is used; only the back button leaves it.
        QCOMPARE(w.window.navigator()->top(), page);

        QTest::mouseClick(page->backButton(), Qt::LeftButton);
        QCOMPARE(w.window.navigator()->top(), w.opener);
        // The settings outlive the window, so the defaults are put back for the tests that follow.
        AppSettings::setCurrent(AppSettings::buildDefaults());
    }

    // With no browser to open it, the page says so and shows the address to copy.
    void anAddressThatCannotBeOpenedIsShownToCopy()
    {
        AppSettings settings = AppSettings::current();
        settings.websiteHost = "www.example.test";
        AppSettings::setCurrent(settings);
        QList<QUrl> opened;
        // The platform says beforehand that it cannot open the address. The second function would
        // succeed and record, so an empty list later proves it was not called.
        UrlLauncher::TestPlatform platform([](const QUrl &) { return false; },
                                           [&](const QUrl &url) {
                                               opened << url;
                                               return true;
                                           });
        // Must come before the click, as a launcher line switched off by the run's logging rules
        // would never reach ignoreMessage(). The earlier filter is kept to be put back at the end.
        const auto previous = QLoggingCategory::installFilter(enableLauncherDebug);
        Window w;
        HowItWorks *page = w.open<HowItWorks>();
        // Qt Test fails the test if this exact message does not arrive, so the line both silences
        // the message and demands it. It has to be set up before the click that causes it.
        QTest::ignoreMessage(QtDebugMsg, "could not open the how-it-works page in a browser");
        QTest::mouseClick(page->link(), Qt::LeftButton);
        QVERIFY(opened.isEmpty());
        QCOMPARE(w.window.navigator()->top(), page);
        const UnopenedDialog dialog = unopenedDialog(w.window);
        QCOMPARE(dialog.problem, QString("No browser could be opened for this page."));
        QCOMPARE(dialog.address, QString("https://www.example.test/how-it-works/"));
        QVERIFY(dialog.copy);
        // Emptied first, so text left by an earlier copy cannot pass for this one.
        QApplication::clipboard()->clear();
        QTest::mouseClick(dialog.copy, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString("https://www.example.test/how-it-works/"));
        QTRY_COMPARE(toastText(w.window), QString("Copied"));
        // Looks the dialog up afresh on each try, because the copy taken above would not change
        // when the dialog closes.
        QTRY_VERIFY(!unopenedDialog(w.window).copy);
        QLoggingCategory::installFilter(previous);
        AppSettings::setCurrent(AppSettings::buildDefaults());
    }

    // Only web addresses are handed on, whatever the setting holds.
    void theLauncherRefusesWhatIsNotAWebAddress()
    {
        QList<QUrl> opened;
        // This platform agrees to everything, so any refusal below comes from the launcher itself.
        UrlLauncher::TestPlatform platform([](const QUrl &) { return true; },
                                           [&](const QUrl &url) {
                                               opened << url;
                                               return true;
                                           });
        // These cover a local file, a script, an https address with no host and a mail address.
        // The support page does open mailto links, but launch() turns them down.
        for (const QString text : {"file:///etc/passwd", "javascript:alert(1)", "https://", "mailto:a@b.test"}) {
            QVERIFY2(!UrlLauncher::canLaunch(QUrl(text)), qPrintable(text));
            QVERIFY(!UrlLauncher::launch(QUrl(text)));
        }
        QVERIFY(opened.isEmpty());
        // A proper address is accepted, which shows that the launcher does not simply refuse
        // everything.
        QVERIFY(UrlLauncher::canLaunch(QUrl("https://www.example.test/how-it-works/")));
    }

    // The contacts are links to the mail and telephone programs, and each can be copied.
    void supportContactsOpenAndCopy()
    {
        AppSettings settings = AppSettings::current();
        settings.supportEmail = "help@example.test";
        settings.supportPhone = "+1 (555) 010-0100";
        AppSettings::setCurrent(settings);
        QList<QUrl> opened;
        UrlLauncher::TestPlatform platform([](const QUrl &) { return true; },
                                           [&](const QUrl &url) {
                                               opened << url;
                                               return true;
                                           });
        Window w;
        Support *page = w.open<Support>();
        QCOMPARE(page->titleLabel()->text(), QString("Support"));
        auto *email = page->findChild<QPushButton *>("supportEmail");
        auto *phone = page->findChild<QPushButton *>("supportPhone");
        QCOMPARE(email->text(), QString("help@example.test"));
        QCOMPARE(phone->text(), QString("+1 (555) 010-0100"));
        QCOMPARE(email->accessibleName(), QString("Email: help@example.test"));
        const QStringList texts = labelTexts(page);
        for (const char *text : {"Support", "Email:", "Call:"})
            QVERIFY2(texts.contains(text), text);
        QCOMPARE(page->findChild<QWidget *>("middleCard")->height(), 150);
        saveShot(&w.window, "support");

        QTest::mouseClick(email, Qt::LeftButton);
        phone->setFocus();
        QTest::keyClick(phone, Qt::Key_Space);
        // The telephone link keeps the plus sign and digits only: "+1 (555) 010-0100" becomes
        // "tel:+15550100100". The list also shows that the mouse and the Space key each opened one
        // address, in that order.
        QCOMPARE(opened, QList<QUrl>({QUrl("mailto:help@example.test"), QUrl("tel:+15550100100")}));
        // When a program takes the address, neither a dialog nor a toast comes up.
        QVERIFY(w.window.navigator()->overlays().isEmpty());

        QApplication::clipboard()->clear();
        auto *copyPhone = page->findChild<QToolButton *>("supportPhoneCopy");
        QCOMPARE(copyPhone->accessibleName(), QString("Copy telephone number"));
        QTest::mouseClick(copyPhone, Qt::LeftButton);
        // The number is copied as it is displayed, with its spaces and brackets, not in the
        // shortened form used for the link.
        QCOMPARE(QApplication::clipboard()->text(), QString("+1 (555) 010-0100"));
        QTRY_COMPARE(toastText(w.window), QString("Copied"));
        // The link's context menu copies as well.
        QCOMPARE(email->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(email->actions().size(), 1);
        // Triggered directly, without opening the menu. The clipboard still holds the telephone
        // number at this point, so finding the email address proves that the action did the
        // copying.
        email->actions().first()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("help@example.test"));
        AppSettings::setCurrent(AppSettings::buildDefaults());
    }

    void aContactNoProgramCanOpenIsShownToCopy()
    {
        AppSettings settings = AppSettings::current();
        settings.supportEmail = "help@example.test";
        AppSettings::setCurrent(settings);
        // Here the platform claims it can open the address and then fails to, the other way to end
        // up at the dialog besides a refusal beforehand.
        UrlLauncher::TestPlatform platform([](const QUrl &) { return true; }, [](const QUrl &) { return false; });
        Window w;
        Support *page = w.open<Support>();
        QTest::mouseClick(page->findChild<QPushButton *>("supportEmail"), Qt::LeftButton);
        const UnopenedDialog dialog = unopenedDialog(w.window);
        QCOMPARE(dialog.problem, QString("No mail program could be opened to write to support."));
        // The dialog offers the plain address, without "mailto:", ready to paste into a mail
        // program.
        QCOMPARE(dialog.address, QString("help@example.test"));
        saveShot(&w.window, "support-unopened");
        QTest::mouseClick(dialog.copy, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString("help@example.test"));
        AppSettings::setCurrent(AppSettings::buildDefaults());
    }

    void comingSoonSaysSoAndGoesBack()
    {
        Window w;
        ComingSoon *page = w.open<ComingSoon>();
        QCOMPARE(page->titleLabel()->text(), QString("Coming Soon..."));
        // The title has the same words, so the search is kept to the card to prove that the card
        // says them too.
        QVERIFY(labelTexts(page->findChild<QWidget *>("middleCard")).contains("Coming Soon..."));
        QCOMPARE(page->backButton()->accessibleName(), QString("Back"));
        QTest::mouseClick(page->backButton(), Qt::LeftButton);
        QCOMPARE(w.window.navigator()->top(), w.opener);
    }
};

// Supplies main() with an application object and runs the private slots above as tests. The moc
// file is included below because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(tst_help_pages)
#include "tst_help_pages.moc"
