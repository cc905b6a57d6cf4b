/*
 * Builds a popup route around the builder's widget, with CustomRectTween interpolating its
 * rectangles, and marks hero widgets with one shared tag.
 */
#include "toolkit/hero_dialog_route.h"

#include "toolkit/custom_rect_tween.h"

HeroDialogRoute::HeroDialogRoute(const Builder &builder, QWidget *parent) : PopupRoute(builder(), parent)
{
    setRectTween([](const QRectF &begin, const QRectF &end, qreal t) { return CustomRectTween(begin, end).lerp(t); });
}

void HeroDialogRoute::tagHero(QWidget *widget)
{
    widget->setProperty(heroTagProperty, QString::fromLatin1(heroTag));
}
