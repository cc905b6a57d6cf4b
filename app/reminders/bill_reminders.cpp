#include "reminders/bill_reminders.h"

#include "core/desktop_preferences.h"
#include "core/iso_date.h"
#include "destinations.h"
#include "models/bills_due.h"
#include "toolkit/animated_splash.h"
#include "toolkit/navigator.h"
#include "toolkit/toast.h"

#include <QDate>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcReminders, "orvotally.reminders", QtInfoMsg)

namespace {

constexpr int kNoteMs = 6000;

// One notification per reminder and due date.
QString notificationKey(const QString &key, QDate dueDate)
{
    return key + QLatin1Char('@') + isoDayText(dueDate);
}

// A token is stored: the profile can be read, whether or not the window has been signed in to.
bool mayRead()
{
    return SignInState::current() != SignInState::State::SignedOut;
}

} // namespace

BillReminders::BillReminders(ServiceClient *client, Navigator *navigator, QObject *parent)
    : BillReminders(client, navigator, new DesktopNotifications, parent)
{
}

BillReminders::BillReminders(ServiceClient *client, Navigator *navigator, DesktopNotifications *notifications,
                             QObject *parent)
    : QObject(parent), m_client(client), m_navigator(navigator), m_notifications(notifications),
      m_lastOn(DesktopPreferences::remindersOn()), m_lastDaysAhead(DesktopPreferences::reminderDaysAhead())
{
    m_notifications->setParent(this);
    // One taken back meanwhile is no longer wanted: the notifications close it themselves.
    connect(m_notifications, &DesktopNotifications::shown, this, [this](const QString &key) {
        if (!m_raising.contains(key))
            return;
        const BillReminder reminder = m_raising.take(key);
        DesktopPreferences::rememberReminder(reminder.key, reminder.dueDate);
        m_onShow.insert(key, reminder);
    });
    // Not shown anywhere: the next check tries again.
    connect(m_notifications, &DesktopNotifications::notShown, this, [this](const QString &key) {
        m_raising.remove(key);
        m_withdrawn.remove(key);
    });
    connect(m_notifications, &DesktopNotifications::actionInvoked, this, &BillReminders::acted);
    connect(m_notifications, &DesktopNotifications::closed, this, [this](const QString &key) {
        m_onShow.remove(key);
        m_withdrawn.remove(key);
    });

    connect(SignInState::instance(), &SignInState::changed, this, &BillReminders::signInChanged);
    // The setters tell of a change from inside themselves; the check waits for the event loop.
    connect(DesktopPreferences::notifier(), &DesktopPreferences::changed, this, &BillReminders::choicesChanged,
            Qt::QueuedConnection);
    if (navigator)
        connect(navigator, &Navigator::routesChanged, this, &BillReminders::followSignIn, Qt::QueuedConnection);

    m_timer.setInterval(kDefaultIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &BillReminders::check);
    m_timer.start();
    if (mayRead())
        QMetaObject::invokeMethod(this, &BillReminders::check, Qt::QueuedConnection);
}

void BillReminders::setCheckInterval(int ms)
{
    m_timer.start(ms);
}

void BillReminders::check()
{
    if (!DesktopPreferences::remindersOn() || !mayRead())
        return;
    if (m_reading) {
        m_readAgain = true;
        return;
    }
    read();
}

void BillReminders::read()
{
    m_reading = true;
    const int session = m_session;
    getBillerProfile(m_client).onFinished(this, [this, session](const AsyncResult<QList<BillerRecord>> &billers) {
        m_reading = false;
        if (session != m_session)
            qCDebug(lcReminders) << "bill profile read for an earlier session, dropped";
        else if (billers.isFailed())
            qCDebug(lcReminders) << "bill profile not read, tried again at the next check:" << billers.error();
        else if (DesktopPreferences::remindersOn() && mayRead())
            raise(billers.value());
        if (std::exchange(m_readAgain, false))
            check();
    });
}

void BillReminders::raise(const QList<BillerRecord> &billers)
{
    withdrawLeftProfile(billers);
    const QDate today = QDate::currentDate();
    const auto raised = [this](const QString &key, const QDate &due) {
        return DesktopPreferences::reminderRaised(key, due) || m_raising.contains(notificationKey(key, due));
    };
    const QList<BillReminder> reminders =
        ReminderPlan::plan(billers, today, DesktopPreferences::reminderDaysAhead(), raised);
    for (const BillReminder &reminder : reminders) {
        const QString key = notificationKey(reminder.key, reminder.dueDate);
        m_raising.insert(key, reminder);
        m_notifications->show({key, reminder.title, reminder.body});
    }
    emit dueSoon(BillsDue::pending(billers, today));
}

// A reminder whose biller the profile no longer holds tells of a bill that is gone.
void BillReminders::withdrawLeftProfile(const QList<BillerRecord> &billers)
{
    QSet<qint64> inProfile;
    for (const BillerRecord &biller : billers)
        inProfile.insert(biller.biller_id);
    withdrawIf([&inProfile](const BillReminder &reminder) { return !inProfile.contains(reminder.biller.biller_id); },
               Withdrawn::LeftProfile);
}

void BillReminders::withdrawIf(const std::function<bool(const BillReminder &)> &gone, Withdrawn why)
{
    for (const auto *reminders : {&m_raising, &m_onShow}) {
        const QHash<QString, BillReminder> all = *reminders; // withdrawing changes them
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            if (!gone(*it))
                continue;
            m_raising.remove(it.key());
            m_onShow.remove(it.key());
            m_withdrawn.insert(it.key(), {why, it->biller.biller_name});
            m_notifications->close(it.key());
        }
    }
}

void BillReminders::choicesChanged()
{
    const bool on = DesktopPreferences::remindersOn();
    const int daysAhead = DesktopPreferences::reminderDaysAhead();
    if (on == m_lastOn && daysAhead == m_lastDaysAhead)
        return; // another choice (the tray, the colours)
    m_lastOn = on;
    m_lastDaysAhead = daysAhead;
    check();
}

void BillReminders::signInChanged(SignInState::State state)
{
    ++m_session;
    if (state == SignInState::State::SignedOut) {
        m_payAfterSignIn.reset();
        withdrawIf([](const BillReminder &) { return true; }, Withdrawn::SignedOut);
        emit dueSoon({});
        return;
    }
    followSignIn();
    check();
}

void BillReminders::acted(const QString &key, DesktopNotifications::Action action)
{
    if (action == DesktopNotifications::Action::Dismiss)
        return;
    if (m_withdrawn.contains(key)) {
        actedOnWithdrawn(m_withdrawn.value(key));
        return;
    }
    if (action == DesktopNotifications::Action::Open)
        bringWindowUp();
    else if (m_onShow.contains(key))
        openPayment(m_onShow.value(key).biller);
}

// The user meant that bill: the window comes up, where the payment would have opened, and says
// why there is none. After a sign-out nothing of the user is shown.
void BillReminders::actedOnWithdrawn(const Withdrawal &withdrawal)
{
    bringWindowUp();
    if (withdrawal.why != Withdrawn::LeftProfile || !SignInState::signedIn() || !m_navigator)
        return;
    if (!Destinations::isFor(m_navigator->top(), Destination::BillProfile))
        m_navigator->push(Destinations::build(Destination::BillProfile, m_client));
    Toast::show(m_navigator->top(),
                tr("%1 is no longer in your bill profile.").arg(ReminderPlan::shownName(withdrawal.billerName)),
                kNoteMs);
}

void BillReminders::openPayment(const BillerRecord &biller)
{
    if (!m_navigator)
        return;
    bringWindowUp();
    if (SignInState::signedIn()) {
        m_payAfterSignIn.reset();
        pushPayment(biller);
        return;
    }
    m_payAfterSignIn = biller;
    askToSignIn();
}

// The sign-in goes on top unless it is there already. The welcome (and the logout animation) lead
// on to a screen of their own: the sign-in waits for it.
void BillReminders::askToSignIn()
{
    QWidget *top = m_navigator->top();
    if (auto *splash = qobject_cast<AnimatedSplash *>(top)) {
        connect(
            splash, &AnimatedSplash::replaced, this,
            [this] {
                if (m_payAfterSignIn && m_navigator && !SignInState::signedIn())
                    askToSignIn();
            },
            Qt::SingleShotConnection);
        return;
    }
    if (!Destinations::isFor(top, Destination::SignIn))
        m_navigator->push(Destinations::build(Destination::SignIn, m_client));
}

void BillReminders::bringWindowUp()
{
    if (!m_navigator)
        return;
    QWidget *window = m_navigator->window();
    // Clears the minimized flag alone, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void BillReminders::pushPayment(const BillerRecord &biller)
{
    m_navigator->push(Destinations::build(Destination::MakePayment, m_client, DestinationDetails::ofBiller(biller)));
}

// The payment waiting for a sign-in opens on the screen the sign-in leads to, once the sign-in
// page has gone from the top. Leaving the sign-in without signing in forgets it.
void BillReminders::followSignIn()
{
    if (!m_payAfterSignIn || !m_navigator)
        return;
    QWidget *top = m_navigator->top();
    if (qobject_cast<AnimatedSplash *>(top))
        return; // the welcome, still leading on
    if (!SignInState::signedIn()) {
        const QList<QWidget *> routes = m_navigator->routes();
        const bool signingIn = std::any_of(routes.begin(), routes.end(), [](QWidget *route) {
            return Destinations::isFor(route, Destination::SignIn);
        });
        if (!signingIn)
            m_payAfterSignIn.reset();
        return;
    }
    if (Destinations::isFor(top, Destination::SignIn))
        return; // signed in, the next screen not yet opened
    pushPayment(*std::exchange(m_payAfterSignIn, std::nullopt));
}
