/*
 * Turns bills read from the service into desktop notifications and carries "Pay now" back into the
 * window. Every trigger goes through check(), which decides whether read() may start; raise() then
 * hands the planned reminders to m_notifications, which answers later through its signals. A
 * notification key moves from m_raising to m_onShow once it is shown, and only then is the
 * reminder stored as raised. A payment asked for while signed out waits in m_payAfterSignIn until
 * followSignIn() finds, from the token and the navigator's routes, how the sign-in ended.
 */
#include "reminders/bill_reminders.h"

#include "core/desktop_preferences.h"
#include "core/user_simple_preferences.h"
#include "destinations.h"
#include "toolkit/navigator.h"

#include <QDate>
#include <QLoggingCategory>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcReminders, "orvotally.reminders", QtInfoMsg)

namespace {

// One notification per reminder and due date.
QString notificationKey(const BillReminder &reminder)
{
    // Reminder "17/due" for 18 December 2026 gives "17/due@2026-12-18". The lookup in raise() puts
    // the same text together itself, so the two forms must stay alike.
    return reminder.key + QLatin1Char('@') + reminder.dueDate.toString(Qt::ISODate);
}

// Called as ::signedIn() inside the class, where the plain name means the member that handles the
// sign-in signal.
bool signedIn()
{
    return UserSimplePreferences::getUserToken().has_value();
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
    // Ownership passes to this object, whichever constructor the notifications came through.
    m_notifications->setParent(this);
    connect(m_notifications, &DesktopNotifications::shown, this, [this](const QString &key) {
        if (!m_raising.contains(key))
            return;
        const BillReminder reminder = m_raising.take(key);
        // Stored only now that the reminder is on show; storing it in raise() would lose a
        // reminder that no service or tray could display.
        DesktopPreferences::rememberReminder(reminder.key, reminder.dueDate);
        m_onShow.insert(key, reminder.biller);
    });
    // Not shown anywhere: the next check tries again.
    connect(m_notifications, &DesktopNotifications::notShown, this,
            [this](const QString &key) { m_raising.remove(key); });
    connect(m_notifications, &DesktopNotifications::actionInvoked, this, &BillReminders::acted);
    connect(m_notifications, &DesktopNotifications::closed, this, [this](const QString &key) { m_onShow.remove(key); });

    TokenNotifier *token = UserSimplePreferences::tokenNotifier();
    connect(token, &TokenNotifier::signedIn, this, &BillReminders::signedIn);
    connect(token, &TokenNotifier::signedOut, this, &BillReminders::signedOut);
    // The setters tell of a change from inside themselves; the check waits for the event loop.
    connect(DesktopPreferences::notifier(), &DesktopPreferences::changed, this, &BillReminders::choicesChanged,
            Qt::QueuedConnection);
    if (navigator)
        connect(navigator, &Navigator::routesChanged, this, &BillReminders::followSignIn, Qt::QueuedConnection);

    m_timer.setInterval(kDefaultIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &BillReminders::check);
    m_timer.start();
    // Queued, so the first read starts after the creator has returned to the event loop and has
    // had time to connect to dueSoon.
    if (::signedIn())
        QMetaObject::invokeMethod(this, &BillReminders::check, Qt::QueuedConnection);
}

void BillReminders::setCheckInterval(int ms)
{
    m_timer.start(ms);
}

void BillReminders::check()
{
    if (!DesktopPreferences::remindersOn() || !::signedIn())
        return;
    // One read at a time. However many checks arrive meanwhile, they add up to a single further
    // read when this one ends.
    if (m_reading) {
        m_readAgain = true;
        return;
    }
    read();
}

void BillReminders::read()
{
    m_reading = true;
    // Copied into the callback: a read begun in session 3 and answered after a sign-out, when
    // m_session is 4, is dropped. The choices and the token are looked at again there too, as both
    // may change while the read is under way.
    const int session = m_session;
    getMyBillers(m_client).onFinished(this, [this, session](const AsyncResult<QList<MyBillers>> &billers) {
        m_reading = false;
        if (session != m_session)
            qCDebug(lcReminders) << "bill profile read for an earlier session, dropped";
        else if (billers.isFailed())
            qCDebug(lcReminders) << "bill profile not read, tried again at the next check:" << billers.error();
        else if (DesktopPreferences::remindersOn() && ::signedIn())
            raise(billers.value());
        // Runs after failed and dropped reads as well. A sign-in during an old read only sets
        // m_readAgain, so this is where the new session's bills get read.
        if (std::exchange(m_readAgain, false))
            check();
    });
}

void BillReminders::raise(const QList<MyBillers> &billers)
{
    const QDate today = QDate::currentDate();
    // Asks the store and m_raising: a second check that comes before the notification has answered
    // would otherwise raise the same reminder twice.
    const auto raised = [this](const QString &key, const QDate &due) {
        return DesktopPreferences::reminderRaised(key, due)
               || m_raising.contains(key + QLatin1Char('@') + due.toString(Qt::ISODate));
    };
    const QList<BillReminder> reminders =
        ReminderPlan::plan(billers, today, DesktopPreferences::reminderDaysAhead(), raised);
    for (const BillReminder &reminder : reminders) {
        const QString key = notificationKey(reminder);
        // Entered before show(), so the entry is there even if the answer comes from inside that
        // call.
        m_raising.insert(key, reminder);
        m_notifications->show({key, reminder.title, reminder.body});
    }
    // Sent even when there was nothing to raise, and always for the plan's default span, not the
    // user's days ahead.
    emit dueSoon(ReminderPlan::dueSoon(billers, today));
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

void BillReminders::signedIn()
{
    // Counted up before check(), so that the read it starts carries the new session's number.
    ++m_session;
    followSignIn();
    check();
}

void BillReminders::signedOut()
{
    ++m_session;
    emit dueSoon({});
}

void BillReminders::acted(const QString &key, DesktopNotifications::Action action)
{
    switch (action) {
    case DesktopNotifications::Action::Pay:
        // value() returns a copy, so the bill stays valid if the notification closes and leaves
        // m_onShow while the payment opens.
        if (m_onShow.contains(key))
            openPayment(m_onShow.value(key));
        break;
    case DesktopNotifications::Action::Open:
        bringWindowUp();
        break;
    case DesktopNotifications::Action::Dismiss:
        break;
    }
}

void BillReminders::openPayment(const MyBillers &biller)
{
    if (!m_navigator)
        return;
    bringWindowUp();
    if (::signedIn()) {
        // This bill takes the place of one still waiting, which would otherwise open a second
        // payment screen later.
        m_payAfterSignIn.reset();
        pushPayment(biller);
        return;
    }
    // One bill can wait at a time, the latest. A sign-in page already on top is used as it is
    // instead of stacking another.
    m_payAfterSignIn = biller;
    if (!Destinations::isFor(m_navigator->top(), Destination::SignIn))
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

void BillReminders::pushPayment(const MyBillers &biller)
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
    if (!::signedIn()) {
        // The whole stack is searched, because another screen may lie on top of the sign-in page
        // while the user is still signing in.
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
    // Emptied before the push: the push changes the routes, which calls this method again, and a
    // bill still waiting would open twice. On the verification screen the bill is forgotten too.
    const MyBillers biller = *std::exchange(m_payAfterSignIn, std::nullopt);
    // An address still to be verified: nothing can be paid yet.
    if (!Destinations::isFor(top, Destination::VerificationWait))
        pushPayment(biller);
}
