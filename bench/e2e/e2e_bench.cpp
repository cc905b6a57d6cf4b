// The real client against the sandbox executable on a seeded database (bench/seed), driven through
// its widgets as a user would: sign in, the payment overview and the history page, the bill
// profile, the catalogue and one of its categories, a search keystroke, the calendar, then each
// screen again and Payments twice more. For every move it prints one line: the time from the
// click to the screen drawn, split by the answer it waited for (request sent, first and last
// byte in), this process's CPU time, and the resident memory before, at the peak and once the
// client has settled. bench/e2e/run.sh runs it in fresh processes and sums the runs up.

#include "accounts/login_page.h"
#include "core/allocator_tuning.h"
#include "core/desktop_preferences.h"
#include "core/network_transport.h"
#include "core/service_client.h"
#include "core/session_store.h"
#include "e2e_harness.h"
#include "screen_clock.h"
#include "seeded_sandbox.h"
#include "test_support.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QNetworkAccessManager>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

struct Options {
    QString sandbox;
    QString database;
    QString email;
    QString password;
    QString category;
    QString search;
    QString shots; // a folder for a picture of each screen once drawn and settled; empty: none
    DesktopPreferences::BillOrder billOrder = DesktopPreferences::BillOrder::Received;
};

// Runs events until `done` holds or the time is up; waits for events rather than polling, so a
// measured step is never held up by the wait itself. Deferred deletes run as in the application.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QTimer tick; // wakes the loop for conditions that ripen with time alone
    tick.start(20);
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Scrolls the page until `widget` is at the top of its view, as a user brings a bar into sight
// before tapping it: what opens under it is then in view.
void scrollToTop(QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widget()) {
            area->verticalScrollBar()->setValue(widget->mapTo(area->widget(), QPoint()).y());
            return;
        }
    }
}

QString milliseconds(double ms)
{
    return ms < 0 ? QStringLiteral("-") : QString::number(ms, 'f', 1);
}

QString megabytes(double mb)
{
    return mb < 0 ? QStringLiteral("-") : QString::number(mb, 'f', 1);
}

class Journey {
public:
    Journey(Options options, ScreenClock &clock) : m_options(std::move(options)), m_clock(clock) {}

    // Empty when every step was measured; otherwise the step that failed and why.
    QString go();

private:
    using Content = std::function<bool(QWidget *)>;

    QString signIn();
    QString measure(const QString &name, const QStringList &endpoints, const Content &content,
                    const std::function<void()> &act);
    QString tap(const QString &name, const QString &button, const QStringList &endpoints, const Content &content);
    QString back(const char *screenClass);
    QString settle();
    Content inside(const char *name) const;
    QString where() const { return QStringLiteral(" (screens: ") + m_run->topsSeen().join(" > ") + ')'; }

    Options m_options;
    SeededSandbox m_sandbox;
    std::unique_ptr<ClientRun> m_run;
    ScreenClock &m_clock;
};

// A painted widget shows the content when it is, or lies inside, a widget of that object name or
// class on the top screen.
Journey::Content Journey::inside(const char *name) const
{
    return [this, name](QWidget *painted) {
        QWidget *top = m_run->top();
        if (!top || (painted != top && !top->isAncestorOf(painted)))
            return false;
        for (QWidget *w = painted; w && w != top->parentWidget(); w = w->parentWidget()) {
            if (w->objectName() == QLatin1String(name) || w->inherits(name))
                return true;
        }
        return false;
    };
}

// Waits until nothing is fetched and nothing has been painted for a second, so that what the
// last screen set in motion (logos, a chart's animation, deferred deletes) is over.
QString Journey::settle()
{
    if (!waitUntil([this] { return m_clock.inFlight() == 0 && m_clock.quietMs() >= 1000; }, 60000))
        return QStringLiteral("the client did not come to rest within 60 s (%1 requests under way)")
            .arg(m_clock.inFlight());
    return {};
}

QString Journey::measure(const QString &name, const QStringList &endpoints, const Content &content,
                         const std::function<void()> &act)
{
    if (QString unsettled = settle(); !unsettled.isEmpty())
        return name + QStringLiteral(": before it, ") + unsettled;
    const double before = ProcessMemory::residentMb();
    ProcessMemory::resetPeak();
    m_clock.start({endpoints, content});
    act();
    if (!waitUntil([this] { return m_clock.drawn(); }, 120000))
        return name + QStringLiteral(": the screen was not drawn within 120 s") + where();
    ScreenClock::Reading r = m_clock.reading();
    if (QString unsettled = settle(); !unsettled.isEmpty())
        return name + QStringLiteral(": after it, ") + unsettled;
    // Logos may be asked for only once their cards are drawn: they are counted until the rest.
    r.pictures = m_clock.reading().pictures;
    r.picturesDoneMs = m_clock.reading().picturesDoneMs;
    const QStringList fields{
        QStringLiteral("step=") + name,
        QStringLiteral("drawn_ms=") + milliseconds(r.drawnMs),
        QStringLiteral("sent_ms=") + milliseconds(r.sentMs),
        QStringLiteral("first_byte_ms=") + milliseconds(r.firstByteMs),
        QStringLiteral("last_byte_ms=") + milliseconds(r.lastByteMs),
        QStringLiteral("cpu_ms=") + milliseconds(r.cpuMs),
        QStringLiteral("client_cpu_ms=") + milliseconds(r.cpuAfterAnswerMs),
        QStringLiteral("answer_mb=") + megabytes(r.sentMs < 0 ? -1 : double(r.answerBytes) / 1e6),
        QStringLiteral("logos=") + QString::number(r.pictures),
        QStringLiteral("logos_ms=") + milliseconds(r.picturesDoneMs),
        QStringLiteral("rss_before_mb=") + megabytes(before),
        QStringLiteral("peak_mb=") + megabytes(ProcessMemory::peakMb()),
        QStringLiteral("settled_mb=") + megabytes(ProcessMemory::residentMb()),
    };
    std::printf("%s\n", qPrintable(fields.join(' ')));
    std::fflush(stdout);
    // Taken after the step's figures: the picture's memory is not in them (the next step's
    // "before" may hold some of it, so runs with pictures are for looking, not for figures).
    if (!m_options.shots.isEmpty() && m_run->top())
        m_run->top()->window()->grab().save(QDir(m_options.shots).filePath(name + QStringLiteral(".png")));
    return {};
}

QString Journey::tap(const QString &name, const QString &button, const QStringList &endpoints, const Content &content)
{
    QAbstractButton *target = findButton(m_run->top(), button);
    if (!target)
        return name + QStringLiteral(": no button \"%1\" on the screen").arg(button) + where();
    return measure(name, endpoints, content, [target] { click(target); });
}

QString Journey::back(const char *screenClass)
{
    QAbstractButton *button = findButton(m_run->top(), QStringLiteral("Back"));
    if (!button)
        return QStringLiteral("no \"Back\" on the screen") + where();
    click(button);
    if (!waitUntil(
            [&] {
                m_run->noteTop();
                return m_run->top() && m_run->top()->isVisible() && m_run->top()->inherits(screenClass);
            },
            30000))
        return QStringLiteral("\"Back\" did not lead to %1").arg(QLatin1String(screenClass)) + where();
    return {};
}

// As someone who registered and verified earlier: the store says so, and the client opens at
// sign-in. The sign-in's click starts the first measurement: the payments screen it leads to.
QString Journey::signIn()
{
    PreferencesOptions store;
    store.storeDir = m_run->storeDir();
    store.useKeychain = false;
    if (!waitFor(SessionStore::init(store)) || !waitFor(SessionStore::setUserEmail(m_options.email))
        || !waitFor(SessionStore::setUserRegistered()) || !waitFor(SessionStore::setUserEmailVerified()))
        return QStringLiteral("the client's store could not be prepared in ") + m_run->storeDir();
    DesktopPreferences::setBillOrder(m_options.billOrder);
    m_run->start();
    auto *login = m_run->waitForTop<LoginPage>(30000);
    if (!login)
        return QStringLiteral("the sign-in screen did not come") + where();
    auto *client = m_run->window()->findChild<ServiceClient *>();
    if (!client)
        return QStringLiteral("the client has no service client");
    m_clock.watch(client->transport()->manager());
    typeInto(findField(login, QStringLiteral("Enter Email")), m_options.email);
    typeInto(findField(login, QStringLiteral("Enter Password")), m_options.password);
    QAbstractButton *button = findButton(login, QStringLiteral("Login"));
    if (!button)
        return QStringLiteral("no \"Login\" on the sign-in screen");
    return measure(QStringLiteral("payments.cold"), {QStringLiteral("get-payment-history/")}, inside("PaymentOverview"),
                   [button] { click(button); });
}

QString Journey::go()
{
    if (QString problem = m_sandbox.start(m_options.sandbox, m_options.database); !problem.isEmpty())
        return problem;
    m_run = std::make_unique<ClientRun>(m_sandbox.baseUrl());

    const QStringList history{QStringLiteral("get-payment-history/")};
    const QStringList profile{QStringLiteral("bill-profile/")};
    const QStringList calendar{QStringLiteral("get-biller-calendar/")};
    const QStringList catalogue{QStringLiteral("add-biller/")};
    const QStringList search{QStringLiteral("search-biller/")};
    const Content overview = inside("PaymentOverview");
    const Content historyPage = inside("OverviewBreakdown");
    const Content billers = inside("billersList");
    const Content days = inside("billsCalendar");
    const Content categories = inside("catalogueList");
    const Content cards = [this](QWidget *w) { return inside("billerGrid")(w) || inside("noBillers")(w); };

    // The catalogue opens with its first category; the measured one is opened by its bar, and a
    // keystroke in its search field searches it.
    const auto catalogueRound = [&](const QString &visit) -> QString {
        if (QString p = tap("catalogue." + visit, QStringLiteral("Add Biller"), catalogue, categories); !p.isEmpty())
            return p;
        scrollToTop(findButton(m_run->top(), m_options.category));
        if (QString p = tap("category." + visit, m_options.category, {}, cards); !p.isEmpty())
            return p;
        QLineEdit *field = findField(m_run->top(), QStringLiteral("Search a biller in this category"));
        if (!field)
            return QStringLiteral("no search field in the open category") + where();
        field->setFocus(Qt::MouseFocusReason);
        const QChar key = m_options.search.at(0);
        return measure("keystroke." + visit, search, cards, [field, key] { QTest::keyClick(field, key.toLatin1()); });
    };

    using Step = std::function<QString()>;
    const QList<Step> steps{
        [&] { return signIn(); },
        [&] { return tap("history.cold", QStringLiteral("View all payments"), {}, historyPage); },
        [&] { return back("Payments"); },
        [&] { return tap("profile.cold", QStringLiteral("Bill Profile"), profile, billers); },
        [&] { return catalogueRound(QStringLiteral("cold")); },
        // Back from the catalogue opens a fresh bill profile: its second fetch.
        [&] {
            QAbstractButton *button = findButton(m_run->top(), QStringLiteral("Back"));
            if (!button)
                return QStringLiteral("no \"Back\" on the catalogue") + where();
            return measure(QStringLiteral("profile.warm"), profile, billers, [button] { click(button); });
        },
        [&] { return tap("calendar.cold", QStringLiteral("Calendar"), calendar, days); },
        [&] { return tap("payments.warm", QStringLiteral("Payments"), history, overview); },
        [&] { return tap("history.warm", QStringLiteral("View all payments"), {}, historyPage); },
        [&] { return back("Payments"); },
        [&] { return tap("calendar.warm", QStringLiteral("Calendar"), calendar, days); },
        // Payments a third time: what covered screens keep shows in the memory after it.
        [&] { return tap("payments.revisit", QStringLiteral("Payments"), history, overview); },
        [&] { return tap("profile.third", QStringLiteral("Bill Profile"), profile, billers); },
        [&] { return catalogueRound(QStringLiteral("warm")); },
    };
    for (const Step &step : steps) {
        if (QString problem = step(); !problem.isEmpty())
            return problem;
    }
    std::printf("step=sandbox sandbox_peak_mb=%s\n", qPrintable(megabytes(m_sandbox.peakMb())));
    m_run->stop();
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    keepLargeBlocksMapped(); // as the client's main() does
    BenchApplication app(argc, argv);
    // A blinking caret would repaint for ever and the client would never be seen at rest.
    QGuiApplication::styleHints()->setCursorFlashTime(0);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The client against the sandbox on a seeded database: each "
                                                    "screen timed from the click to drawn, with memory."));
    parser.addHelpOption();
    const QCommandLineOption sandbox(QStringLiteral("sandbox"), QStringLiteral("The sandbox executable."),
                                     QStringLiteral("path"), QStringLiteral(ORVO_SANDBOX_EXECUTABLE));
    const QCommandLineOption database(QStringLiteral("db"),
                                      QStringLiteral("The seeded database (it is changed: "
                                                     "pass a copy)."),
                                      QStringLiteral("file"));
    const QCommandLineOption email(QStringLiteral("email"), QStringLiteral("The seeded account."),
                                   QStringLiteral("address"), QStringLiteral("demo@orvotally.test"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Its password."),
                                      QStringLiteral("password"), QStringLiteral("Demo-pass1"));
    const QCommandLineOption category(QStringLiteral("category"), QStringLiteral("The large catalogue category."),
                                      QStringLiteral("name"), QStringLiteral("Regional Services"));
    const QCommandLineOption search(QStringLiteral("search"), QStringLiteral("The key typed in its search field."),
                                    QStringLiteral("key"), QStringLiteral("w"));
    const QCommandLineOption shots(QStringLiteral("shots"),
                                   QStringLiteral("Saves a picture of each screen, once drawn and settled, "
                                                  "into this folder (for looking at; not for figures)."),
                                   QStringLiteral("folder"));
    const QCommandLineOption billOrder(QStringLiteral("bill-order"),
                                       QStringLiteral("The bill profile's order, as chosen in an earlier run: "
                                                      "received (the default), due or name."),
                                       QStringLiteral("order"), QStringLiteral("received"));
    parser.addOptions({sandbox, database, email, password, category, search, shots, billOrder});
    parser.process(app);
    if (!parser.isSet(database) || parser.value(search).isEmpty()) {
        std::fprintf(stderr, "e2e_bench: --db FILE (a seeded database) and a --search key are needed\n");
        return 2;
    }

    const QHash<QString, DesktopPreferences::BillOrder> orders{{"received", DesktopPreferences::BillOrder::Received},
                                                               {"due", DesktopPreferences::BillOrder::DueDate},
                                                               {"name", DesktopPreferences::BillOrder::Name}};
    if (!orders.contains(parser.value(billOrder))) {
        std::fprintf(stderr, "e2e_bench: --bill-order is received, due or name\n");
        return 2;
    }

    ScreenClock clock;
    app.clock = &clock;
    Journey journey({parser.value(sandbox), parser.value(database), parser.value(email), parser.value(password),
                     parser.value(category), parser.value(search), parser.value(shots),
                     orders.value(parser.value(billOrder))},
                    clock);
    const QString problem = journey.go();
    app.clock = nullptr;
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "e2e_bench: %s\n", qPrintable(problem));
        return 1;
    }
    return 0;
}
