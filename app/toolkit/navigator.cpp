#include "toolkit/navigator.h"

#include "toolkit/fade_in_effect.h"
#include "toolkit/modal_layer.h"
#include "toolkit/one_press.h"

#include <QApplication>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QTimer>

namespace {

// Keeps the place of a restorable route that was destroyed while covered.
class DormantRoute : public QWidget {
public:
    explicit DormantRoute(Navigator::Rebuild rebuild) : rebuild(std::move(rebuild)) {}
    Navigator::Rebuild rebuild;
};

} // namespace

Navigator::Navigator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
    OnePress::install();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { keepFocusInside(now); });
}

// The routes and overlays are deleted after this object's members; they must not call back then.
Navigator::~Navigator()
{
    disconnect(qApp, nullptr, this, nullptr);
    for (auto it = m_rebuilds.cbegin(); it != m_rebuilds.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
    for (const auto &overlay : std::as_const(m_overlays)) {
        if (overlay)
            disconnect(overlay, nullptr, this, nullptr);
    }
    // A hold outlives no navigator: its holder, deleted with its page below, must not call back.
    disconnect(m_holderGone);
    if (m_holder) {
        m_holder = nullptr;
        emit released();
    }
}

Navigator *Navigator::of(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(w))
            return navigator;
    }
    return nullptr;
}

void Navigator::push(QWidget *route)
{
    if (refusedWhileHeld(route))
        return;
    route->setParent(this);
    m_routes.append(route);
    layoutChildren();
    route->show();
    route->raise();
    for (const auto &overlay : m_overlays) {
        if (overlay)
            overlay->raise();
    }
    updateVisibility();
    focusTop();
    emit routesChanged();
}

void Navigator::pushRestorable(QWidget *route, Rebuild rebuild)
{
    if (refusedWhileHeld(route))
        return;
    remember(route, std::move(rebuild));
    push(route);
    putCoveredToSleep();
}

void Navigator::remember(QWidget *route, Rebuild rebuild)
{
    m_rebuilds.insert(route, std::move(rebuild));
    connect(route, &QObject::destroyed, this, [this](QObject *gone) { m_rebuilds.remove(gone); });
}

// Covered screens keep every widget, picture and style cache they built; past the few nearest,
// the memory is better spent elsewhere, since a fresh screen costs one fetch.
void Navigator::putCoveredToSleep()
{
    int awake = 0;
    for (qsizetype i = m_routes.size() - 2; i >= 0; --i) {
        QWidget *route = m_routes[i];
        const auto found = route ? m_rebuilds.constFind(route) : m_rebuilds.cend();
        if (found == m_rebuilds.cend() || ++awake <= keptAwake())
            continue;
        auto *dormant = new DormantRoute(*found);
        dormant->setParent(this);
        dormant->hide();
        m_routes[i] = dormant;
        route->hide();
        route->deleteLater();
    }
}

// Builds a dormant route again in its place; any other route is returned as it is.
QWidget *Navigator::wake(qsizetype index)
{
    auto *dormant = dynamic_cast<DormantRoute *>(m_routes[index].data());
    if (!dormant)
        return m_routes[index];
    QWidget *fresh = dormant->rebuild();
    remember(fresh, dormant->rebuild);
    fresh->setParent(this);
    fresh->setGeometry(rect());
    m_routes[index] = fresh;
    dormant->deleteLater();
    if (index + 1 < m_routes.size() && m_routes[index + 1]) {
        fresh->stackUnder(m_routes[index + 1]);
    } else {
        fresh->raise();
        for (const auto &overlay : std::as_const(m_overlays)) {
            if (overlay)
                overlay->raise();
        }
    }
    return fresh;
}

void Navigator::replace(QWidget *route, Transition transition)
{
    if (refusedWhileHeld(route))
        return;
    QPointer<QWidget> old = m_routes.isEmpty() ? nullptr : m_routes.takeLast().data();
    push(route);
    if (old) {
        // The old route stays painted beneath the incoming one until the transition ends.
        old->show();
        old->stackUnder(route);
    }
    if (transition == Transition::SlideFromLeftFade) {
        animateIn(route);
        QTimer::singleShot(transitionMs(), this, [old] {
            if (old)
                old->deleteLater();
        });
    } else if (old) {
        old->deleteLater();
    }
}

void Navigator::animateIn(QWidget *route)
{
    auto *opacity = new FadeInEffect(route);
    opacity->setOpacity(0.0);
    route->setGraphicsEffect(opacity);
    auto *group = new QParallelAnimationGroup(route);
    auto *fade = new QPropertyAnimation(opacity, "opacity", group);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    auto *slide = new QPropertyAnimation(route, "pos", group);
    slide->setStartValue(QPoint(-route->width(), 0));
    slide->setEndValue(QPoint(0, 0));
    for (auto *a : {fade, slide})
        a->setDuration(transitionMs());
    QObject::connect(group, &QAbstractAnimation::finished, route, [route] { route->setGraphicsEffect(nullptr); });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

bool Navigator::pop()
{
    if (refusedWhileHeld(nullptr))
        return true;
    if (m_routes.size() <= 1)
        return false;
    QPointer<QWidget> popped = m_routes.takeLast();
    if (popped) {
        popped->hide();
        popped->deleteLater();
    }
    updateVisibility();
    focusTop();
    emit routesChanged();
    return true;
}

void Navigator::remove(QWidget *route)
{
    const qsizetype index = m_routes.indexOf(route);
    if (index < 0 || m_routes.size() <= 1)
        return;
    m_routes.remove(index);
    // Deferred: the caller is usually the route itself.
    route->hide();
    route->deleteLater();
    updateVisibility();
    focusTop();
    emit routesChanged();
}

void Navigator::removeRoutesBelow(QWidget *route)
{
    const qsizetype index = m_routes.indexOf(route);
    if (index <= 0)
        return;
    // Deferred: the caller may be running inside one of these routes' own slots.
    for (qsizetype i = 0; i < index; ++i) {
        if (QWidget *beneath = m_routes[i]) {
            beneath->hide();
            beneath->deleteLater();
        }
    }
    m_routes.remove(0, index);
    emit routesChanged();
}

// A visible modal overlay takes a back action whether or not it lets itself be closed by it.
bool Navigator::closeTopModalOverlay()
{
    for (qsizetype i = m_overlays.size() - 1; i >= 0; --i) {
        auto *layer = qobject_cast<ModalLayer *>(m_overlays[i].data());
        if (layer && layer->isVisible()) {
            if (layer->isDismissible())
                layer->dismiss();
            return true;
        }
    }
    return false;
}

bool Navigator::back()
{
    return closeTopModalOverlay() || pop();
}

void Navigator::hold(QObject *holder, const QString &why)
{
    disconnect(m_holderGone);
    m_holder = holder;
    m_holdReason = why;
    // A holder that goes without releasing (its page closed with the window) ends the hold too.
    m_holderGone = connect(holder, &QObject::destroyed, this, [this, holder] {
        if (m_holder == holder)
            m_holder = nullptr;
    });
}

void Navigator::release(QObject *holder)
{
    if (m_holder != holder)
        return;
    disconnect(m_holderGone);
    m_holder = nullptr;
    emit released();
}

// A move away from the top route while it is held: the route is not shown, and the holder hears
// of it to tell the user why nothing happened.
bool Navigator::refusedWhileHeld(QWidget *route)
{
    if (!isHeld())
        return false;
    if (route)
        route->deleteLater();
    emit moveRefused(m_holdReason);
    return true;
}

bool Navigator::escape()
{
    if (closeTopModalOverlay())
        return true;
    // A route that is a modal layer is a popup (PopupRoute): it leaves the page beneath visible.
    if (auto *popup = qobject_cast<ModalLayer *>(top()); popup && popup->isDismissible()) {
        popup->dismiss();
        return true;
    }
    return false;
}

QWidget *Navigator::top() const
{
    return m_routes.isEmpty() ? nullptr : m_routes.last().data();
}

QWidget *Navigator::beneath(const QWidget *route) const
{
    for (qsizetype i = 1; i < m_routes.size(); ++i) {
        if (m_routes.at(i) == route)
            return m_routes.at(i - 1);
    }
    return nullptr;
}

QList<QWidget *> Navigator::routes() const
{
    QList<QWidget *> list;
    for (const auto &r : m_routes) {
        if (r)
            list.append(r);
    }
    return list;
}

void Navigator::addOverlay(QWidget *overlay)
{
    overlay->setParent(this);
    m_overlays.append(overlay);
    connect(overlay, &QObject::destroyed, this, [this] {
        m_overlays.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
        focusTop();
    });
    layoutChildren();
    overlay->show();
    overlay->raise();
    focusTop();
}

QList<QWidget *> Navigator::overlays() const
{
    QList<QWidget *> list;
    for (const auto &o : m_overlays) {
        if (o)
            list.append(o);
    }
    return list;
}

void Navigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void Navigator::layoutChildren()
{
    for (const auto &r : m_routes) {
        if (r)
            r->setGeometry(rect());
    }
    for (const auto &o : m_overlays) {
        if (auto *layer = qobject_cast<ModalLayer *>(o.data()))
            layer->setGeometry(rect());
        else if (o)
            o->setGeometry(o->geometry()); // snack bars place themselves
    }
}

// Routes beneath the topmost page route are hidden; popups leave the page beneath them visible.
bool Navigator::underAnotherMainScreen(const QWidget *route) const
{
    const qsizetype index = m_routes.indexOf(route);
    if (index < 0)
        return false;
    for (qsizetype i = index + 1; i < m_routes.size(); ++i) {
        if (m_rebuilds.contains(m_routes[i].data()))
            return true;
    }
    return false;
}

void Navigator::updateVisibility()
{
    m_routes.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
    bool covered = false;
    for (qsizetype i = m_routes.size() - 1; i >= 0; --i) {
        QWidget *route = covered ? m_routes[i].data() : wake(i);
        route->setVisible(!covered);
        if (!qobject_cast<ModalLayer *>(route))
            covered = true;
    }
}

QWidget *Navigator::modalTop() const
{
    for (qsizetype i = m_overlays.size() - 1; i >= 0; --i) {
        if (auto *layer = qobject_cast<ModalLayer *>(m_overlays[i].data()); layer && layer->isVisible())
            return layer;
    }
    return top();
}

void Navigator::focusTop()
{
    QWidget *target = modalTop();
    if (!target)
        return;
    QWidget *focus = QApplication::focusWidget();
    if (focus && target->isAncestorOf(focus))
        return;
    // The first control of the new top takes the focus, so keyboard users start there.
    QWidget *next = target->nextInFocusChain();
    while (next && next != target
           && !(target->isAncestorOf(next) && next->isVisible() && next->isEnabled()
                && (next->focusPolicy() & Qt::TabFocus)))
        next = next->nextInFocusChain();
    if (next && next != target)
        next->setFocus(Qt::TabFocusReason);
    else
        target->setFocus(Qt::OtherFocusReason);
}

// Keeps Tab and clicks from leaving the topmost modal layer or popup for the page beneath.
void Navigator::keepFocusInside(QWidget *now)
{
    if (!now || !isAncestorOf(now))
        return;
    QWidget *target = modalTop();
    if (target && target != now && !target->isAncestorOf(now))
        focusTop();
}
