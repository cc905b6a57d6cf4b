#include "toolkit/popup_route.h"

#include "toolkit/navigator.h"

#include <QVariantAnimation>

PopupRoute::PopupRoute(QWidget *card, QWidget *parent) : ModalLayer(parent)
{
    setObjectName(QStringLiteral("popupRoute"));
    setAccessibleName(tr("Popup dialog open"));
    setCard(card);
}

void PopupRoute::dismiss()
{
    emit dismissed();
    if (Navigator *navigator = Navigator::of(this); navigator && navigator->top() == this)
        navigator->pop();
}

bool PopupRoute::isFlying() const
{
    return m_flight && m_flight->state() == QAbstractAnimation::Running;
}

// The flight starts from where the tagged widget is on screen the moment the route appears.
void PopupRoute::showEvent(QShowEvent *event)
{
    ModalLayer::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_source = findHeroSource();
    if (m_source)
        startFlight(QRect(m_source->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0)), m_source->size()));
}

// The widget beneath the card with the card's tag, on the route directly beneath this one.
QWidget *PopupRoute::findHeroSource() const
{
    const QVariant tag = card() ? card()->property(heroTagProperty) : QVariant();
    Navigator *navigator = Navigator::of(this);
    if (!tag.isValid() || !navigator)
        return nullptr;
    const QList<QWidget *> routes = navigator->routes();
    const qsizetype index = routes.indexOf(const_cast<PopupRoute *>(this));
    if (index < 1)
        return nullptr;
    QWidget *page = routes.at(index - 1);
    const auto candidates = page->findChildren<QWidget *>();
    for (QWidget *candidate : candidates) {
        if (candidate->property(heroTagProperty) == tag && candidate->isVisibleTo(page) && !candidate->size().isEmpty())
            return candidate;
    }
    return nullptr;
}

void PopupRoute::startFlight(const QRect &begin)
{
    m_flightBegin = begin;
    m_flight = new QVariantAnimation(this);
    m_flight->setStartValue(0.0);
    m_flight->setEndValue(1.0);
    m_flight->setDuration(m_flightMs);
    connect(m_flight, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { flyTo(value.toReal()); });
    connect(m_flight, &QVariantAnimation::finished, this, [this] { ModalLayer::placeCard(); });
    flyTo(0.0);
    m_flight->start();
}

// The end is the card's place now, so a resize during the flight still lands the card right.
void PopupRoute::flyTo(qreal t)
{
    if (!card())
        return;
    const QRectF begin = m_flightBegin;
    const QRectF end = cardRect();
    QRectF at;
    if (m_tween) {
        at = m_tween(begin, end, t);
    } else {
        const auto lerp = [t](qreal a, qreal b) { return a * (1 - t) + b * t; };
        at = QRectF(QPointF(lerp(begin.left(), end.left()), lerp(begin.top(), end.top())),
                    QPointF(lerp(begin.right(), end.right()), lerp(begin.bottom(), end.bottom())));
    }
    card()->setGeometry(at.toRect());
}

void PopupRoute::placeCard()
{
    if (!isFlying())
        ModalLayer::placeCard();
}
