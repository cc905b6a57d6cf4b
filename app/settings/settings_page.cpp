/*
 * Builds one card for each group of choices and writes every change through as its signal arrives,
 * so there is no save step and no unsaved state. Each builder puts the stored value into its
 * control before connecting the signal that stores it, so opening the page writes nothing back.
 * Two choices take a longer path. Starting at login is first put into effect through Autostart,
 * and the box is turned back if that fails. A new language is stored and put to use, and then a
 * queued call replaces the whole page.
 */
#include "settings/settings_page.h"

#include "accounts/token_not_kept_warning.h"
#include "core/desktop_preferences.h"
#include "core/display_language.h"
#include "core/session_store.h"
#include "platform/autostart.h"
#include "toolkit/navigator.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace {

// Installs the layout on the card, which must not have one yet, and returns it with the heading
// already in place, so that callers add their rows below it.
QVBoxLayout *cardColumn(QWidget *card, const QString &heading)
{
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 16, 20, 18);
    column->setSpacing(10);
    column->addWidget(styledLabel(heading, TextSize::heading, QFont::DemiBold, Colour::text));
    return column;
}

// The box is made without a parent; it gets one when the caller adds it to a card's column.
QCheckBox *checkBox(const QString &text)
{
    auto *box = new QCheckBox(text);
    box->setFont(pixelFont(TextSize::body));
    box->setAccessibleName(text);
    return box;
}

// A labelled choice on its own line of the card: the label, then the box, named as the label says.
QComboBox *addChoice(QVBoxLayout *column, const QString &label, const QString &name, const QStringList &items,
                     int current)
{
    auto *row = new QHBoxLayout;
    QLabel *caption = styledLabel(label, TextSize::body, QFont::Normal, Colour::text);
    auto *box = new QComboBox;
    box->setFont(pixelFont(TextSize::body));
    box->setAccessibleName(name);
    box->addItems(items);
    // The items have to be in the box first: on an empty box this index would select nothing.
    box->setCurrentIndex(current);
    // Ties the caption to the box, so that a shortcut letter in the caption's text would move the
    // focus to the box.
    caption->setBuddy(box);
    row->addWidget(caption);
    row->addWidget(box);
    row->addStretch(1);
    column->addLayout(row);
    return box;
}

// Wraps, so a long explanation grows downwards instead of forcing the page wider. The colour is a
// parameter because the start-at-login problem uses the same small text in the danger colour.
QLabel *note(const QString &text, Colour color = Colour::secondaryText)
{
    QLabel *label = styledLabel(text, TextSize::footnote, QFont::Normal, color);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The cards appear in the order they are added. The builders also set the member pointers, which
// have no initial value, so none of those may be used before its builder has run.
SettingsPage::SettingsPage(QWidget *parent) : SecondaryPage(tr("Settings"), parent)
{
    setObjectName(QStringLiteral("SettingsPage"));
    body()->setSpacing(14);
    body()->addWidget(buildSignInCard());
    body()->addWidget(buildRemindersCard());
    body()->addWidget(buildWindowCard());
    body()->addWidget(buildAppearanceCard());
    body()->addWidget(buildLanguageCard());
    // Takes up the spare height, so the cards stay together at the top of a tall window.
    body()->addStretch(1);
}

// Only while the sign-in cannot be kept between runs: what the user can do about it.
QWidget *SettingsPage::buildSignInCard()
{
    auto *card = new RoundedPanel;
    card->setObjectName(QStringLiteral("signInCard"));
    QVBoxLayout *column = cardColumn(card, tr("Sign-in"));
    column->addWidget(new TokenNotKeptWarning);
    const auto follow = [card] { card->setVisible(SessionStore::tokenNotKept().has_value()); };
    follow();
    // The card is the context of the connection, which therefore ends with it: the lambda cannot
    // run on a deleted card.
    connect(SessionStore::tokenKeeping(), &TokenKeeping::changed, card, follow);
    return card;
}

// The number of days only matters while reminders are on, so the spin box follows the check box.
// Turning reminders off leaves the stored number alone, and it is there again when they are turned
// back on.
QWidget *SettingsPage::buildRemindersCard()
{
    auto *card = new RoundedPanel;
    QVBoxLayout *column = cardColumn(card, tr("Reminders"));

    m_reminders = checkBox(tr("Remind me of bills on the desktop"));
    m_reminders->setObjectName(QStringLiteral("remindersOn"));
    m_reminders->setChecked(DesktopPreferences::remindersOn());
    column->addWidget(m_reminders);

    auto *daysRow = new QHBoxLayout;
    auto *daysLabel = styledLabel(tr("Days ahead:"), TextSize::body, QFont::Normal, Colour::text);
    m_daysAhead = new QSpinBox;
    m_daysAhead->setObjectName(QStringLiteral("reminderDaysAhead"));
    // Set before the value, because setValue() clamps to the range in force at that moment.
    m_daysAhead->setRange(0, DesktopPreferences::kMaxDaysAhead);
    m_daysAhead->setValue(DesktopPreferences::reminderDaysAhead());
    // The suffix follows the number: 1 shows " day", while 0 and 2 show " days".
    const auto daysSuffix = [this](int days) { m_daysAhead->setSuffix(days == 1 ? tr(" day") : tr(" days")); };
    // Called once by hand, since the value was set before the connection below existed.
    daysSuffix(m_daysAhead->value());
    connect(m_daysAhead, &QSpinBox::valueChanged, this, daysSuffix);
    m_daysAhead->setAccessibleName(tr("Days ahead"));
    daysLabel->setBuddy(m_daysAhead);
    daysRow->addWidget(daysLabel);
    daysRow->addWidget(m_daysAhead);
    daysRow->addStretch(1);
    column->addLayout(daysRow);
    column->addWidget(note(tr("A reminder comes that many days before a bill is due, again on its due day, "
                              "and once if it becomes overdue. 0 days: on the due day only.")));

    // Sets the starting state; toggled() reports only later changes.
    m_daysAhead->setEnabled(m_reminders->isChecked());
    connect(m_reminders, &QCheckBox::toggled, this, [this](bool on) {
        DesktopPreferences::setRemindersOn(on);
        m_daysAhead->setEnabled(on);
    });
    connect(m_daysAhead, &QSpinBox::valueChanged, this,
            [](int days) { DesktopPreferences::setReminderDaysAhead(days); });
    return card;
}

QWidget *SettingsPage::buildWindowCard()
{
    auto *card = new RoundedPanel;
    QVBoxLayout *column = cardColumn(card, tr("Window"));

    m_keepInTray = checkBox(tr("Keep running in the tray when the window closes"));
    m_keepInTray->setObjectName(QStringLiteral("keepRunningInTray"));
    m_keepInTray->setChecked(DesktopPreferences::keepRunningInTray());
    column->addWidget(m_keepInTray);
    connect(m_keepInTray, &QCheckBox::toggled, this, [](bool on) { DesktopPreferences::setKeepRunningInTray(on); });
    // The box is disabled but keeps its tick, and the stored choice is not touched, so it still
    // holds when the client next runs on a desktop with a tray. The tray is looked for only while
    // the page is being built.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        m_keepInTray->setEnabled(false);
        column->addWidget(note(tr("This desktop has no tray, so closing the window ends Orvotally.")));
    }

    m_startAtLogin = checkBox(tr("Start Orvotally when I log in"));
    m_startAtLogin->setObjectName(QStringLiteral("startAtLogin"));
    // Read from Autostart and not from the stored preference, so the box shows whether the start
    // at login is really in place.
    m_startAtLogin->setChecked(Autostart::isEnabled());
    column->addWidget(m_startAtLogin);
    m_startAtLoginProblem = note(QString(), Colour::danger);
    m_startAtLoginProblem->setObjectName(QStringLiteral("startAtLoginProblem"));
    // Stays hidden until a change fails; setStartAtLogin() fills it in and shows it.
    m_startAtLoginProblem->hide();
    column->addWidget(m_startAtLoginProblem);
    connect(m_startAtLogin, &QCheckBox::toggled, this, &SettingsPage::setStartAtLogin);
    return card;
}

// An empty answer from Autostart counts as success. Only then is the preference stored, so a
// failed change leaves the preference as it was.
void SettingsPage::setStartAtLogin(bool on)
{
    const QString problem = Autostart::setEnabled(on);
    if (problem.isEmpty()) {
        DesktopPreferences::setStartAtLogin(on);
        // Clears away the message of an earlier failed try.
        m_startAtLoginProblem->hide();
        return;
    }
    // The box shows what is so, and the words say why the change did not happen.
    const QSignalBlocker quiet(m_startAtLogin);
    // With its signals not blocked, turning the box back would emit toggled() and call this method
    // again with the opposite value: a failed "on" would at once ask for "off".
    m_startAtLogin->setChecked(!on);
    m_startAtLoginProblem->setText(tr("%1 Check that the folder can be written and try again.").arg(problem));
    m_startAtLoginProblem->show();
}

QWidget *SettingsPage::buildAppearanceCard()
{
    auto *card = new RoundedPanel;
    QVBoxLayout *column = cardColumn(card, tr("Appearance"));

    // In the order of DesktopPreferences::ColourScheme.
    m_colourScheme =
        addChoice(column, tr("Colours:"), tr("Colours"), {tr("Same as the desktop"), tr("Light"), tr("Dark")},
                  int(DesktopPreferences::colourScheme()));
    m_colourScheme->setObjectName(QStringLiteral("colourScheme"));
    column->addWidget(note(tr("Same as the desktop follows the desktop's light or dark setting; where the "
                              "desktop has none, the colours are light.")));
    // The row number is cast straight to the enum, just as the enum was cast to the starting row,
    // so moving or inserting an item in one list alone would store a different choice from the one
    // shown.
    connect(m_colourScheme, &QComboBox::currentIndexChanged, this,
            [](int index) { DesktopPreferences::setColourScheme(DesktopPreferences::ColourScheme(index)); });
    return card;
}

QWidget *SettingsPage::buildLanguageCard()
{
    auto *card = new RoundedPanel;
    QVBoxLayout *column = cardColumn(card, tr("Language"));

    // In the order of DesktopPreferences::LanguageChoice; each language is named in itself.
    m_language = addChoice(column, tr("Show Orvotally in:"), tr("Show Orvotally in"),
                           {tr("Same as the desktop"), QStringLiteral("English"), QStringLiteral("Español")},
                           int(DesktopPreferences::languageChoice()));
    m_language->setObjectName(QStringLiteral("language"));
    column->addWidget(note(tr("The change shows at once on this page and on every screen you open next. Screens "
                              "already open behind this page keep their language, and what you typed in them, "
                              "until you close them.")));
    // Goes to a method instead of straight to the preferences, since the texts on this page were
    // translated when it was built and do not change by themselves.
    connect(m_language, &QComboBox::currentIndexChanged, this, &SettingsPage::chooseLanguage);
    return card;
}

// The choice is stored even when the language stays the same. On an English desktop, going from
// "Same as the desktop" to "English" changes the preference but not the language, so the page is
// left as it is.
void SettingsPage::chooseLanguage(int index)
{
    const auto choice = DesktopPreferences::LanguageChoice(index);
    DesktopPreferences::setLanguageChoice(choice);
    const Language language = chosenLanguage(std::nullopt, choice, QLocale::system().uiLanguages());
    if (language == languageInUse())
        return;
    // Has to come before the page is made again, because the new page takes its texts from the
    // language in use while it is built.
    useLanguage(language);
    // Not while the box is still telling of its change: the page it sits on is replaced.
    QMetaObject::invokeMethod(this, &SettingsPage::showInNewLanguage, Qt::QueuedConnection);
}

// The page made again, now in the chosen language, with the focus back on the choice. Nothing on
// it is lost: every choice was kept as it was made.
void SettingsPage::showInNewLanguage()
{
    Navigator *navigator = Navigator::of(this);
    // The call was queued, so by now the page may have been covered by another or taken off the
    // stack. It must not replace a page that is not its own; the language itself has already
    // changed.
    if (!navigator || navigator->top() != this)
        return;
    auto *again = new SettingsPage;
    // This page gives up its place here, so the lines after it touch only the new one.
    navigator->replace(again);
    if (again->isVisible())
        again->m_language->setFocus(Qt::OtherFocusReason);
}
