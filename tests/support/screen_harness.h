#pragma once

#include "core/service_client.h"
#include "fake_service.h"
#include "payments/wallet_balance.h"
#include "test_support.h"
#include "toolkit/fetch_area.h"
#include "toolkit/modal_layer.h"
#include "toolkit/navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

// Nothing beneath `screen` is still waiting for the service: every fetch area shows its content
// or its failure, and no wallet balance reads its loading text.
inline bool screenSettled(QWidget *screen)
{
    const auto areas = screen->findChildren<FetchArea *>();
    const auto balances = screen->findChildren<WalletBalance *>();
    return std::none_of(areas.begin(), areas.end(),
                        [](FetchArea *a) { return a->showing() == FetchArea::Showing::Pending; })
           && std::none_of(balances.begin(), balances.end(),
                           [](WalletBalance *b) { return b->text() == QLatin1String(WalletBalance::loadingText); });
}

// The topmost dialog shown over the navigator's routes, if any.
inline ModalLayer *topDialog(Navigator *navigator)
{
    const auto overlays = navigator->overlays();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        if (auto *layer = qobject_cast<ModalLayer *>(*it))
            return layer;
    }
    return nullptr;
}

// Where the centre of `target` lies in its window, for presses sent to the window as the desktop
// sends them: Qt then hands each press to whatever is under the pointer at that moment.
struct WindowPoint {
    QWindow *window = nullptr;
    QPointF local;
    QPointF global;
};
// The centre of `area` (in `target`'s coordinates, all of it by default).
inline WindowPoint centreOf(QWidget *target, const QRect &area = {})
{
    QWidget *top = target->window();
    const QPointF local = target->mapTo(top, (area.isNull() ? target->rect() : area).center());
    return {top->windowHandle(), local, top->windowHandle()->mapToGlobal(local)};
}

namespace harness_detail {
inline void sendLeftButton(const WindowPoint &at, Qt::MouseButtons held, QEvent::Type type)
{
    qt_handleMouseEvent(at.window, at.local, at.global, held, Qt::LeftButton, type, Qt::NoModifier,
                        ++QTest::lastMouseTimestamp);
    QCoreApplication::processEvents();
}
inline void clickLeftButton(const WindowPoint &at)
{
    sendLeftButton(at, Qt::LeftButton, QEvent::MouseButtonPress);
    sendLeftButton(at, Qt::NoButton, QEvent::MouseButtonRelease);
}
} // namespace harness_detail

// A click at `at` of its own: no double-click with the clicks before or after it.
inline void clickAt(const WindowPoint &at)
{
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    harness_detail::clickLeftButton(at);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

// A double-click on `target` whose second click comes after `between` has run, as when the
// service answers between the two clicks of a user: Qt still sees one double-click (the events
// carry times within the double-click interval, whatever time `between` takes), and hands the
// second press to whatever is under the pointer by then.
inline void doubleClickAnsweredBetween(const WindowPoint &at, const std::function<void()> &between)
{
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval; // no double-click with an earlier click
    harness_detail::clickLeftButton(at);
    between();
    QCoreApplication::processEvents(); // what the answer set going has run, as before a user's next click
    harness_detail::clickLeftButton(at);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}
inline void doubleClickAnsweredBetween(QWidget *target, const std::function<void()> &between)
{
    doubleClickAnsweredBetween(centreOf(target), between);
}

// A window of the usual size with a navigator, a scratch store and a service client that talks
// to a scripted fake service: what a screen test drives a screen in.
struct ScreenHarness {
    ScratchStore store;
    FakeService service;
    QWidget root;
    Navigator *navigator = new Navigator(&root);
    ServiceClient *client = new ServiceClient(service.baseUrl(), 5000, &root);

    explicit ScreenHarness(int transferTimeoutMs = 5000)
        : client(new ServiceClient(service.baseUrl(), transferTimeoutMs, &root))
    {
        root.resize(855, 645);
        navigator->resize(root.size());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }

    template <typename Screen>
    Screen *push(Screen *screen)
    {
        navigator->push(screen);
        return screen;
    }

    template <typename Screen>
    Screen *top() const
    {
        return qobject_cast<Screen *>(navigator->top());
    }

    // The topmost dialog shown over the routes, if any.
    ModalLayer *dialog() const { return topDialog(navigator); }

    // The text of the snack bar showing now ("" when none).
    QString toastText() const
    {
        for (QWidget *overlay : navigator->overlays()) {
            if (overlay->objectName() == QLatin1String("toast"))
                return static_cast<QLabel *>(overlay)->text();
        }
        return {};
    }
};

// True when some label beneath `root` shows exactly `text`.
inline bool showsText(QWidget *root, const QString &text)
{
    if (!root)
        return false;
    const auto labels = root->findChildren<QLabel *>();
    return std::any_of(labels.begin(), labels.end(), [&](QLabel *label) { return label->text() == text; });
}

// The push button beneath `root` that reads `text` (nullptr when none).
inline QPushButton *buttonReading(QWidget *root, const QString &text)
{
    const auto buttons = root ? root->findChildren<QPushButton *>() : QList<QPushButton *>();
    const auto found =
        std::find_if(buttons.begin(), buttons.end(), [&](QPushButton *button) { return button->text() == text; });
    return found == buttons.end() ? nullptr : *found;
}

// The texts of the action failure dialog (ActionFeedback::showFailure) on show: what failed, and
// why ({} when none shows).
inline QStringList failureShown(ModalLayer *dialog)
{
    auto *what = dialog ? dialog->findChild<QLabel *>("failureWhat") : nullptr;
    auto *reason = dialog ? dialog->findChild<QLabel *>("failureReason") : nullptr;
    if (!what || !reason)
        return {};
    return {what->text(), reason->text()};
}
