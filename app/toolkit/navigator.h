#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class ModalLayer;

// One stack of routes inside the main window. A page route covers the whole navigator and hides
// what lies beneath it; a popup route (PopupRoute) lays a barrier and a card over the page beneath,
// which stays visible. Dialogs and snack bars are overlays above every route.
class Navigator : public QWidget {
    Q_OBJECT
public:
    enum class Transition { None, SlideFromLeftFade };

    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    // The navigator that holds `widget`, or nullptr.
    static Navigator *of(const QWidget *widget);

    void push(QWidget *route);
    // Like push, for a screen that can be built again from nothing (the main screens). While it lies
    // covered below more than keptAwake() such screens, it is destroyed and a small stand-in keeps
    // its place; when it would show again, `rebuild` makes a fresh one (which fetches afresh).
    using Rebuild = std::function<QWidget *()>;
    void pushRestorable(QWidget *route, Rebuild rebuild);
    static int keptAwake() { return 2; }
    // Puts `route` in place of the top route, which is destroyed once the transition ends.
    void replace(QWidget *route, Transition transition = Transition::None);
    // Pops the top route; the bottom route is never popped.
    bool pop();
    // Takes `route` out of the stack wherever it lies and destroys it (a checkout that must not be
    // reached again with the back action). The last route left is never removed.
    void remove(QWidget *route);
    // Destroys every route beneath `route`, which becomes the bottom of the stack (logging out
    // must leave nothing behind that the back action could return to).
    void removeRoutesBelow(QWidget *route);
    // The platform's back action (Alt+Left, the mouse's back button): closes the topmost modal
    // overlay if it lets itself be closed, else pops the top route.
    bool back();
    // Escape: closes the topmost dismissible overlay, else a popup route on top; never a page.
    bool escape();

    // While `holder` (a page waiting for a payment's verdict) holds the navigator, the user cannot
    // leave: pushes, replaces, pops and the back action are refused (moveRefused tells `why`), so
    // the verdict always reaches the page that waits for it. The hold ends with release()
    // or when the holder is destroyed.
    void hold(QObject *holder, const QString &why);
    void release(QObject *holder);
    bool isHeld() const { return m_holder != nullptr; }

    QWidget *top() const;
    int depth() const { return int(m_routes.size()); }
    QList<QWidget *> routes() const;
    // The route right beneath `route` (nullptr at the bottom, or while that one sleeps).
    QWidget *beneath(const QWidget *route) const;
    // True when a main screen (pushed with pushRestorable) lies above `route`: the user has gone on
    // to another main screen rather than into one of this screen's own pages.
    bool underAnotherMainScreen(const QWidget *route) const;

    // Shows a widget above every route until it is destroyed. Overlays that are modal layers
    // keep the keyboard focus inside them.
    void addOverlay(QWidget *overlay);
    QList<QWidget *> overlays() const;

    static int transitionMs() { return 200; }

signals:
    void routesChanged();
    // The hold has ended: released, or the navigator is going.
    void released();
    // A move was refused while held; `why` is what the holder gave.
    void moveRefused(const QString &why);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool closeTopModalOverlay();
    bool refusedWhileHeld(QWidget *route);
    void layoutChildren();
    void updateVisibility();
    void focusTop();
    QWidget *modalTop() const;
    void keepFocusInside(QWidget *now);
    static void animateIn(QWidget *route);
    void remember(QWidget *route, Rebuild rebuild);
    void putCoveredToSleep();
    QWidget *wake(qsizetype index);

    QList<QPointer<QWidget>> m_routes;
    QList<QPointer<QWidget>> m_overlays;
    QHash<const QObject *, Rebuild> m_rebuilds; // the awake restorable routes
    const QObject *m_holder = nullptr;
    QMetaObject::Connection m_holderGone;
    QString m_holdReason;
};
