#pragma once

#include "core/sign_in_state.h"
#include "models/billers.h"
#include "platform/desktop_notifications.h"
#include "reminders/reminder_plan.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class Navigator;
class ServiceClient;

// Desktop reminders of due bills, a background job of the running client. While a token is stored
// (SignInState: asking to sign in, or signed in) it reads the bill profile at start, after each
// sign-in, every few hours, and when the reminder choices change, and raises the reminders
// ReminderPlan asks for, each once (the store remembers them across restarts). While reminders
// are off or nobody is signed in it reads nothing. A read that fails is logged at debug level and
// tried again at the next check.
//
// Reminders on show are withdrawn when the user signs out, and so is the reminder of a biller that
// a read no longer finds in the profile. "Pay now" brings the window up with the payment screen of
// that bill, after the sign-in where the window asks for one; on a reminder withdrawn since, it
// opens no payment: the window comes up (on the bill profile, saying the bill is no longer in it,
// for a biller that left the profile while signed in).
class BillReminders : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultIntervalMs = 4 * 60 * 60 * 1000;

    // SessionStore::init() must have finished. Reminders go to the session bus's
    // notification service, or to the tray given to notifications()->setTrayIcon.
    BillReminders(ServiceClient *client, Navigator *navigator, QObject *parent = nullptr);
    // With notifications of the caller's (a test's private bus), taken over as a child.
    BillReminders(ServiceClient *client, Navigator *navigator, DesktopNotifications *notifications,
                  QObject *parent = nullptr);

    DesktopNotifications *notifications() const { return m_notifications; }

    void setCheckInterval(int ms);

public slots:
    // Reads the bill profile now (after the read under way, if any).
    void check();
    // Raises the window and opens the payment screen of `biller`, after the sign-in screen when
    // the window is not signed in.
    void openPayment(const BillerRecord &biller);

signals:
    // After each read of the bill profile: its bills overdue or due within the week
    // (BillsDue::pending), soonest first. Empty after a sign-out.
    void dueSoon(const QList<BillerRecord> &bills);

private:
    enum class Withdrawn { SignedOut, LeftProfile };
    struct Withdrawal {
        Withdrawn why;
        QString billerName;
    };

    void read();
    void raise(const QList<BillerRecord> &billers);
    void choicesChanged();
    void signInChanged(SignInState::State state);
    void withdrawLeftProfile(const QList<BillerRecord> &billers);
    // Takes back the reminders raised or on show that `gone` picks.
    void withdrawIf(const std::function<bool(const BillReminder &)> &gone, Withdrawn why);
    void acted(const QString &key, DesktopNotifications::Action action);
    void actedOnWithdrawn(const Withdrawal &withdrawal);
    void bringWindowUp();
    void askToSignIn();
    void pushPayment(const BillerRecord &biller);
    void followSignIn();

    ServiceClient *m_client;
    QPointer<Navigator> m_navigator;
    DesktopNotifications *m_notifications;
    QTimer m_timer;
    bool m_reading = false;
    bool m_readAgain = false;
    // Grows with every change of the sign-in state: a read begun before is dropped.
    int m_session = 0;
    bool m_lastOn = false;
    int m_lastDaysAhead = -1;
    // Reminders handed to the notifications and not yet shown or refused, by notification key.
    QHash<QString, BillReminder> m_raising;
    // Reminders on show, by notification key: what "Pay now" pays.
    QHash<QString, BillReminder> m_onShow;
    // Reminders taken back and not yet closed by the service, by notification key: an action on
    // one of them opens no payment.
    QHash<QString, Withdrawal> m_withdrawn;
    // "Pay now" while the window is not signed in: the bill to open once the sign-in has led on.
    std::optional<BillerRecord> m_payAfterSignIn;
};
