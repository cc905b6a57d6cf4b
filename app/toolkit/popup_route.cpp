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
    // The signal goes out while the route is still on the navigator. If a slot pops the route, the
    // check for the top route below keeps a second pop from taking another one off.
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
    // Both corners are taken in window coordinates, so their difference is the source's corner in
    // this route's own coordinates: a source at (40, 300) and a route at (0, 50) give (40, 250).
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
    // Index 0 has no route beneath it, and -1 means this route is not in the list.
    if (index < 1)
        return nullptr;
    QWidget *page = routes.at(index - 1);
    const auto candidates = page->findChildren<QWidget *>();
    for (QWidget *candidate : candidates) {
        // isVisibleTo() asks about visibility relative to the page, so a match still counts while
        // the page itself is hidden.
        if (candidate->property(heroTagProperty) == tag && candidate->isVisibleTo(page) && !candidate->size().isEmpty())
            return candidate;
    }
    return nullptr;
}

void PopupRoute::startFlight(const QRect &begin)
{
    m_flight = new QVariantAnimation(this);
    m_flight->setStartValue(begin);
    m_flight->setEndValue(cardRect());
    m_flight->setDuration(m_flightMs);
    m_flight->setEasingCurve(m_flightCurve);
    connect(m_flight, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (card())
            card()->setGeometry(value.toRect());
    });
    connect(m_flight, &QVariantAnimation::finished, this, [this] { ModalLayer::placeCard(); });
    card()->setGeometry(begin);
    m_flight->start();
}

// The end is the card's place now, so a resize during the flight still lands the card right.
void PopupRoute::placeCard()
{
    if (isFlying())
        m_flight->setEndValue(cardRect());
    else
        ModalLayer::placeCard();
}
