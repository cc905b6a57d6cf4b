#include "toolkit/popup_card_route.h"

PopupCardRoute::PopupCardRoute(const Builder &builder, QWidget *parent) : PopupRoute(builder(), parent)
{
    // Ease-out as CSS writes it, cubic-bezier(0, 0, 0.58, 1): fast at first, settling slowly.
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    easeOut.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    setFlightCurve(easeOut);
}

void PopupCardRoute::tagHero(QWidget *widget)
{
    widget->setProperty(heroTagProperty, QString::fromLatin1(heroTag));
}
