/*
 * Slides a sheet in from the leading edge: an animation drives m_shown from 0 to 1, and cardRect()
 * turns that share into the sheet's place.
 */
#include "shell/side_sheet.h"

#include <QEasingCurve>
#include <QVariantAnimation>

SideSheet::SideSheet(QWidget *sheet, int preferredWidth, QWidget *parent)
    : ModalLayer(parent), m_preferredWidth(preferredWidth), m_slide(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("sideSheet"));
    setCard(sheet);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    m_slide->setDuration(slideMs());
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toReal();
        placeCard();
    });
}

// Leaves a strip of barrier beside the sheet on a narrow window, so there is always somewhere to
// tap it closed.
QRect SideSheet::cardRect() const
{
    const int w = qMax(1, qMin(m_preferredWidth, width() - 56));
    const int x = layoutDirection() == Qt::RightToLeft ? width() - w : 0;
    // Window 320 wide: the sheet gets 264; at m_shown 0.25, 198 of them lie beyond the edge, so x
    // is -198.
    const int hidden = qRound((1.0 - m_shown) * w);
    return QRect(layoutDirection() == Qt::RightToLeft ? x + hidden : x - hidden, 0, w, height());
}

void SideSheet::showEvent(QShowEvent *event)
{
    ModalLayer::showEvent(event);
    // Reset and placed before the slide starts, so a sheet shown again does not first appear fully
    // open.
    m_shown = 0.0;
    placeCard();
    m_slide->start();
}
