/*
 * Keeps a tray icon's tooltip and menu in step with the bills it is given and with the sign-in
 * state. showDueSoon() stores the bills and their day, then rebuildMenu() makes the menu anew from
 * them; showNothingOfTheUser() empties both at construction and whenever the state is no longer
 * signed in. Clicks leave as signals, so the owner does the opening, paying and quitting.
 */
#include "shell/tray_icon.h"

#include "core/due_status.h"
#include "core/sign_in_state.h"
#include "toolkit/picture.h"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

const QString kName = QStringLiteral("Orvotally");

} // namespace

TrayIcon::TrayIcon(QObject *parent)
    : QObject(parent), m_icon(new QSystemTrayIcon(applicationIcon(), this)), m_menu(new QMenu)
{
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit openRequested();
    });
    connect(SignInState::instance(), &SignInState::changed, this, [this](SignInState::State state) {
        if (state != SignInState::State::SignedIn)
            showNothingOfTheUser();
    });
    showNothingOfTheUser();
}

// The menu has no parent widget (the tray owns no window), so it goes with the icon.
TrayIcon::~TrayIcon()
{
    // QSystemTrayIcon::setContextMenu() does not take ownership, so the menu has to be deleted
    // here.
    delete m_menu;
}

bool TrayIcon::show()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    m_icon->show();
    return true;
}

QString TrayIcon::dueSoonSummary(BillsDue::Count count)
{
    if (count.overdue > 0 && count.dueSoon > 0)
        return tr("%1 overdue, %2 due this week").arg(count.overdue).arg(count.dueSoon);
    // With a single count, %n lets the translation choose the singular or plural form.
    if (count.overdue > 0)
        return tr("%n bill(s) overdue", nullptr, count.overdue);
    if (count.dueSoon > 0)
        return tr("%n bill(s) due this week", nullptr, count.dueSoon);
    return tr("No bills due this week");
}

void TrayIcon::showDueSoon(const QList<BillerRecord> &bills, const QDate &today)
{
    // A list that arrives after the user has signed out is dropped here, so it cannot bring the
    // bills back into the tray.
    if (!SignInState::signedIn()) {
        showNothingOfTheUser();
        return;
    }
    m_bills = bills;
    m_today = today;
    m_icon->setToolTip(tr("%1: %2", "the tray's tooltip: the application's name and the bills due")
                           .arg(kName, dueSoonSummary(BillsDue::count(bills, today))));
    rebuildMenu();
}

void TrayIcon::showNothingOfTheUser()
{
    m_bills.clear();
    m_icon->setToolTip(kName);
    rebuildMenu();
}

void TrayIcon::rebuildMenu()
{
    // Clearing also deletes the old actions, which the menu owns, and their connections with them.
    m_menu->clear();
    for (const BillerRecord &bill : std::as_const(m_bills)) {
        const std::optional<QDate> due = bill.dueDate();
        QString text = bill.biller_name;
        // A name from the service is shown as it is: an ampersand would otherwise mark a shortcut.
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Both places are filled by one arg() call, so a biller name that contains "%2" is not
        // taken for a placeholder. A bill without a due date shows its name alone.
        if (due)
            text = tr("%1 – %2", "a bill in the tray menu: its biller and when it is due")
                       .arg(text, DueStatus::of(*due, m_today).words);
        QAction *pay = m_menu->addAction(text);
        // The lambda holds its own copy of the bill, so it does not depend on m_bills, which the
        // next update replaces.
        connect(pay, &QAction::triggered, this, [this, bill] { emit payRequested(bill); });
    }
    if (!m_bills.isEmpty())
        m_menu->addSeparator();
    connect(m_menu->addAction(tr("Open Orvotally")), &QAction::triggered, this, &TrayIcon::openRequested);
    connect(m_menu->addAction(tr("Quit")), &QAction::triggered, this, &TrayIcon::quitRequested);
}
