// Keys stay on the page they were pressed on: a held key acts once, and a key that opened a
// dialog or page is not pressed again on what it opened. Sent through the window, as the desktop
// sends them (shortcuts included).
#include "core/app_settings.h"
#include "platform/main_window.h"
#include "screen_harness.h"
#include "toolkit/dialogs.h"
#include "toolkit/navigator.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

void sendKey(QWidget *window, QEvent::Type type, int key, bool repeat)
{
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QTest::simulateEvent(window->windowHandle(), type == QEvent::KeyPress, key, Qt::NoModifier, text, repeat);
}

// A key held down: the press, two repeats as the desktop sends them, and the release.
void holdKey(QWidget *window, int key)
{
    sendKey(window, QEvent::KeyPress, key, false);
    for (int repeat = 0; repeat < 2; ++repeat) {
        sendKey(window, QEvent::KeyRelease, key, true);
        sendKey(window, QEvent::KeyPress, key, true);
    }
    sendKey(window, QEvent::KeyRelease, key, false);
}

} // namespace

class tst_one_press : public QObject {
    Q_OBJECT
private slots:
    // Enter held on a button that opens a page presses that button once and nothing on the page
    // it opened, whose own button has the focus by then.
    void aHeldEnterPressesOneButton()
    {
        ScratchStore store;
        MainWindow window(AppSettings::current());
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *open = new QPushButton("Open");
        auto *next = new QPushButton("Next");
        int opened = 0;
        int nextPressed = 0;
        connect(next, &QPushButton::clicked, [&nextPressed] { ++nextPressed; });
        connect(open, &QPushButton::clicked, [&] {
            ++opened;
            window.navigator()->push(next);
            next->setFocus();
        });
        window.navigator()->push(open);
        open->setFocus();
        QTRY_VERIFY(open->hasFocus());
        holdKey(&window, Qt::Key_Return);
        QTRY_VERIFY(next->hasFocus());
        QCOMPARE(opened, 1);
        QCOMPARE(nextPressed, 0);
        // A new press of Enter is a new action.
        holdKey(&window, Qt::Key_Return);
        QCOMPARE(nextPressed, 1);
    }

    // Escape held over two dialogs closes the top one only.
    void aHeldEscapeClosesOneDialog()
    {
        ScratchStore store;
        MainWindow window(AppSettings::current());
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.navigator()->push(new QPushButton("Page"));
        Dialogs::showChoice(window.navigator()->top(), "First?", {"No", "Yes"}, [](int) {});
        Dialogs::showChoice(window.navigator()->top(), "Second?", {"No", "Yes"}, [](int) {});
        QTRY_COMPARE(topDialogs(window.navigator()), 2);
        holdKey(&window, Qt::Key_Escape);
        QTRY_COMPARE(topDialogs(window.navigator()), 1);
    }

private:
    static int topDialogs(Navigator *navigator)
    {
        int shown = 0;
        for (QWidget *overlay : navigator->overlays())
            shown += qobject_cast<ModalLayer *>(overlay) && overlay->isVisible() ? 1 : 0;
        return shown;
    }
};

QTEST_MAIN(tst_one_press)
#include "tst_one_press.moc"
