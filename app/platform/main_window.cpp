/*
 * Hosts the navigator in one top-level window and decides what a close request does. closeEvent
 * tries its cases in order: hide to the tray, ask while the navigator is held, accept, or leave
 * the decision to the listeners. destroyWindow sets m_destroying, which skips all but the
 * accepting case. Back moves come from two shortcuts and from an event filter on the whole
 * application.
 */
#include "platform/main_window.h"

#include "core/app_settings.h"
#include "toolkit/dialogs.h"
#include "toolkit/navigator.h"
#include "toolkit/picture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

MainWindow::MainWindow(const AppSettings &settings, QWidget *parent)
    : QWidget(parent), m_navigator(new Navigator(this)), m_size(settings.windowSize),
      m_preventClose(settings.preventClose)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(settings.windowTitle);
    setWindowIcon(applicationIcon());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);

    // A desktop has no phone back button: Alt+Left and the mouse's back button stand in for it.
    auto *back = new QShortcut(QKeySequence::Back, this);
    connect(back, &QShortcut::activated, m_navigator, &Navigator::back);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setAutoRepeat(false); // a held Escape closes one page or dialog, not every one beneath
    connect(escape, &QShortcut::activated, m_navigator, &Navigator::escape);
    // The filter sits on the application because a mouse press goes to the child widget under the
    // pointer, not to this window.
    qApp->installEventFilter(this);
}

// Screens unregister themselves as listeners when they go, so they must go while the list exists.
MainWindow::~MainWindow()
{
    // Goes first, so that no event reaches eventFilter, which uses m_navigator, while the
    // navigator is being deleted.
    qApp->removeEventFilter(this);
    delete m_navigator;
}

void MainWindow::present()
{
    setMinimumSize(m_size);
    resize(m_size);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // With 1920x1040 available from (0, 0) and a 1000x700 window, the centre (959, 519) less
        // (500, 350) puts it at (459, 169).
        move(available.center() - QPoint(m_size.width() / 2, m_size.height() / 2));
    }
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::addListener(WindowListener *listener)
{
    if (!m_listeners.contains(listener))
        m_listeners.append(listener);
}

void MainWindow::removeListener(WindowListener *listener)
{
    m_listeners.removeAll(listener);
}

void MainWindow::destroyWindow()
{
    // Set before close(), which runs closeEvent before it returns.
    m_destroying = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_destroying && m_keepRunningOnClose && m_keepRunningOnClose()) {
        event->ignore();
        hide();
        return;
    }
    if (!m_destroying && m_navigator->isHeld()) {
        // A payment waits for its verdict: closing now would leave the user not knowing it.
        event->ignore();
        Dialogs::showChoice(m_navigator->top(), closeDuringPaymentQuestion(), {tr("Keep Open"), tr("Close")},
                            [this](int chosen) {
                                if (chosen == 1)
                                    destroyWindow();
                            });
        return;
    }
    if (m_destroying || !m_preventClose || m_listeners.isEmpty()) {
        event->accept();
        return;
    }
    event->ignore();
    // Iterates over a copy, so a listener may remove itself from m_listeners inside its callback.
    const auto listeners = m_listeners;
    for (WindowListener *listener : listeners)
        listener->onWindowClose();
}

QString MainWindow::closeDuringPaymentQuestion()
{
    return tr("A payment is being processed. If you close Orvotally now, you will not see whether it "
              "went through. Close anyway?");
}

void MainWindow::bringToFront()
{
    // showNormal would also undo a maximised state, so it is used only to leave the minimised one.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Presses in other top-level windows pass through, as do events for objects that are not
        // widgets.
        if (widget && widget->window() == this) {
            m_navigator->back();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
