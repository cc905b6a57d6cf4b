// Moves between the four main screens through the bottom bar, as a user would, against the
// in-process sandbox with its demo data. Every move pushes a fresh main screen and keeps the
// covered ones on the stack, so the stack grows by design; what matters is how much each covered
// screen keeps.

#include "core/app_settings.h"
#include "core/service_client.h"
#include "core/session_store.h"
#include "payments/payments.h"
#include "platform/main_window.h"
#include "sandbox_harness.h"
#include "shell/bottom_bar.h"
#include "test_support.h"
#include "toolkit/navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {

// Resident memory of this process, in KB.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Bytes the allocator has handed out and not had back.
double heapKb()
{
    return mallinfo2().uordblks / 1024.0;
}

// Lets the new screen fetch and draw: events run until the service has been quiet for a while.
void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        // Outside exec() deleteLater() would wait for ever; the running application deletes at once.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The bottom bar of the top screen, and its button for a destination.
QAbstractButton *destinationButton(Navigator *navigator, const char *key)
{
    auto *bar = navigator->top() ? navigator->top()->findChild<BottomBar *>() : nullptr;
    return bar ? bar->button(QString::fromLatin1(key)) : nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::max(4, atoi(argv[1])) : 500;

    SandboxHarness sandbox;
    ScratchStore store;
    waitFor(SessionStore::setUserToken(QString::fromLatin1(sandbox.demoToken())));
    ServiceClient client{QUrl(sandbox.base())};
    MainWindow window(AppSettings::current());
    window.present();
    Navigator *navigator = window.navigator();
    navigator->push(new Payments(&client));
    settle(300);

    const char *cycle[] = {"wallet", "bill", "calendar", "pay"};
    auto move = [&](int i) {
        QAbstractButton *button = destinationButton(navigator, cycle[i % 4]);
        if (!button) {
            std::fprintf(stderr, "no bottom bar button for %s\n", cycle[i % 4]);
            std::exit(1);
        }
        button->click();
        settle(40);
    };
    // One round first, so that caches shared by all screens (logos, pictures, fonts) are filled.
    for (int i = 0; i < 8; ++i)
        move(i);
    malloc_trim(0);
    const long rssBefore = residentKb();
    const double heapBefore = heapKb();
    const int depthBefore = navigator->depth();

    for (int i = 0; i < moves; ++i)
        move(i);
    malloc_trim(0);
    const long rssAfter = residentKb();
    const double heapAfter = heapKb();
    const int covered = navigator->depth() - depthBefore;

    // Which screen keeps how much: the same screen pushed again and again, from itself.
    if (qEnvironmentVariableIsSet("ORVO_BENCH_PER_SCREEN")) {
        for (const char *key : cycle) {
            move(std::find_if(std::begin(cycle), std::end(cycle), [key](const char *k) { return k == key; }) - cycle);
            malloc_trim(0);
            const double before = heapKb();
            for (int i = 0; i < 40; ++i) {
                destinationButton(navigator, key)->click();
                settle(40);
            }
            malloc_trim(0);
            std::printf("  %-9s %.1f KB each\n", key, (heapKb() - before) / 40);
        }
    }
    std::printf("moves: %d, screens on the stack: %d\n", moves, navigator->depth());
    std::printf("resident: %ld KB -> %ld KB, %.1f KB per covered screen\n", rssBefore, rssAfter,
                double(rssAfter - rssBefore) / covered);
    const double perScreen = (heapAfter - heapBefore) / covered;
    std::printf("heap in use: %.0f KB -> %.0f KB, %.1f KB per covered screen  target < 100 KB: %s\n", heapBefore,
                heapAfter, perScreen, perScreen < 100 ? "PASS" : "FAIL");
    return 0;
}
