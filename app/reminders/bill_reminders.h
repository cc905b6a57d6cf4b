#pragma once

#include "models/billers.h"
#include "platform/desktop_notifications.h"
#include "reminders/reminder_plan.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <optional>

class Navigator;
class ServiceClient;

// Desktop reminders of due bills, a background job of the running client. It reads the bill
// profile after each sign-in, at start when a token is stored, every few hours, and when the
// reminder choices change, and raises the reminders ReminderPlan asks for, each once (the store
// remembers them across restarts). While reminders are off or nobody is signed in it reads
// nothing. A read that fails is logged at debug level and tried again at the next check.
//
// "Pay now" on a reminder brings the window up with the payment screen of that bill, after the
// sign-in screen where no one is signed in.
class BillReminders : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultIntervalMs = 4 * 60 * 60 * 1000;

    // UserSimplePreferences::init() must have finished. Reminders go to the session bus's
    // notification service, or to the tray given to notifications()->setTrayIcon.
    BillReminders(ServiceClient *client, Navigator *navigator, QObject *parent = nullptr);
    // With notifications of the caller's (a test's private bus), taken over as a child.
    BillReminders(ServiceClient *client, Navigator *navigator, DesktopNotifications *notifications,
                  QObject *parent = nullptr);

    DesktopNotifications *notifications() const { return m_notifications; }

    void setCheckInterval(int ms);
    int checkInterval() const { return m_timer.interval(); }

public slots:
    // Reads the bill profile now (after the read under way, if any).
    void check();
    // Raises the window and opens the payment screen of `biller`, after the sign-in screen when
    // no one is signed in.
    void openPayment(const MyBillers &biller);

signals:
    // After each read of the bill profile: the bills due within the next 7 days, overdue ones
    // included, soonest first. Empty after a sign-out.
    void dueSoon(const QList<MyBillers> &bills);

private:
    void read();
    void raise(const QList<MyBillers> &billers);
    void choicesChanged();
    void signedIn();
    void signedOut();
    void acted(const QString &key, DesktopNotifications::Action action);
    void bringWindowUp();
    void pushPayment(const MyBillers &biller);
    void followSignIn();

    ServiceClient *m_client;
    QPointer<Navigator> m_navigator;
    DesktopNotifications *m_notifications;
    QTimer m_timer;
    bool m_reading = false;
    bool m_readAgain = false;
    // Grows with every sign-in and sign-out: a read begun for an earlier session is dropped.
    int m_session = 0;
    bool m_lastOn = false;
    int m_lastDaysAhead = -1;
    // Reminders handed to the notifications and not yet shown or refused, by notification key.
    QHash<QString, BillReminder> m_raising;
    // Reminders on show, by notification key: what "Pay now" pays.
    QHash<QString, MyBillers> m_onShow;
    // "Pay now" while signed out: the bill to open once the sign-in has led somewhere.
    std::optional<MyBillers> m_payAfterSignIn;
};
