/*
 * The builder runs once, while the base class is constructed, so it must hold a callable; the rect
 * tween is installed only afterwards.
 */
#include "toolkit/hero_dialog_route.h"

#include "toolkit/custom_rect_tween.h"

HeroDialogRoute::HeroDialogRoute(const Builder &builder, QVariant arguments, QWidget *parent)
    : PopupRoute(builder(), std::move(arguments), parent)
{
    setRectTween([](const QRectF &begin, const QRectF &end, qreal t) { return CustomRectTween(begin, end).lerp(t); });
}

void HeroDialogRoute::tagHero(QWidget *widget)
{
    widget->setProperty(heroTagProperty, QString::fromLatin1(heroTag));
}
