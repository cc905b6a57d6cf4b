/*
 * Takes a picture of the source on the first partly opaque draw and repaints it at the current
 * opacity; full opacity, or a fade done from beneath, drops the picture and draws the source
 * directly.
 */
#include "toolkit/fade_in_effect.h"

#include <QPainter>

void FadeInEffect::setBeneathFadesOut(bool fadesOut)
{
    m_beneathFadesOut = fadesOut;
    m_picture = {};
    update();
}

void FadeInEffect::draw(QPainter *painter)
{
    const qreal level = opacity();
    if (level >= 1.0 || m_beneathFadesOut) {
        m_picture = {};
        drawSource(painter);
        return;
    }
    if (level <= 0.0)
        return;
    if (m_picture.isNull())
        m_picture = sourcePixmap(Qt::LogicalCoordinates, &m_offset, QGraphicsEffect::NoPad);
    painter->save();
    // Multiplied, so an opacity already set on the painter still counts: 0.5 there and a level of
    // 0.4 give 0.2.
    painter->setOpacity(painter->opacity() * level);
    painter->drawPixmap(m_offset, m_picture);
    painter->restore();
}

void FadeInEffect::sourceChanged(ChangeFlags flags)
{
    if (flags & (SourceBoundingRectChanged | SourceDetached))
        m_picture = {};
    QGraphicsOpacityEffect::sourceChanged(flags);
}
