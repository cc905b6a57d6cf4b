#pragma once

#include "toolkit/secondary_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// The desktop client's own choices: reminders of due bills and how many days ahead, keeping
// running in the tray when the window closes, starting at login, light or dark colours, the
// language. Each change is kept at once; a new language also makes the page again in it.
class SettingsPage : public SecondaryPage {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget *parent = nullptr);

private:
    QWidget *buildSignInCard();
    QWidget *buildRemindersCard();
    QWidget *buildWindowCard();
    QWidget *buildAppearanceCard();
    QWidget *buildLanguageCard();
    void chooseLanguage(int index);
    void showInNewLanguage();
    void setStartAtLogin(bool on);

    QCheckBox *m_reminders;
    QSpinBox *m_daysAhead;
    QCheckBox *m_keepInTray;
    QCheckBox *m_startAtLogin;
    QLabel *m_startAtLoginProblem;
    QComboBox *m_colourScheme;
    QComboBox *m_language;
};
