#include "toolkit/popup_card_route.h"

#include "toolkit/rect_animation.h"

PopupCardRoute::PopupCardRoute(const Builder &builder, QWidget *parent) : PopupRoute(builder(), parent)
{
    setRectTween([](const QRectF &begin, const QRectF &end, qreal t) { return RectAnimation(begin, end).lerp(t); });
}

void PopupCardRoute::tagHero(QWidget *widget)
{
    widget->setProperty(heroTagProperty, QString::fromLatin1(heroTag));
}
