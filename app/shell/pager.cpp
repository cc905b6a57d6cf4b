/*
 * Lays child pages side by side from one fractional position, which drags, jumps and the animation
 * change through setPosition(). That method clamps the value, places the pages again and emits the
 * signals. A press stops a running animation, mouse moves shift the position, and the release
 * picks a whole page for animateToPage() to settle on.
 */
#include "shell/pager.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariantAnimation>

#include <cmath>

namespace {
// A quick flick moves on a page even when it was short.
constexpr qreal kFlingVelocity = 0.4; // pixels per millisecond
} // namespace

Pager::Pager(QWidget *parent) : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("pager"));
    setFocusPolicy(Qt::StrongFocus);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setPosition(value.toReal()); });
}

void Pager::addPage(QWidget *page)
{
    page->setParent(this);
    m_pages.append(page);
    placePages();
}

bool Pager::isMoving() const
{
    return m_dragging || m_animation->state() == QAbstractAnimation::Running;
}

void Pager::jumpToPage(int index)
{
    m_animation->stop();
    setPosition(qBound(0, index, count() - 1));
}

void Pager::animateToPage(int index, int durationMs, const QEasingCurve &curve)
{
    index = qBound(0, index, count() - 1);
    m_animation->stop();
    // Adding 1 to both sides makes the test work on page 0, as qFuzzyCompare() is of no use
    // against zero.
    if (qFuzzyCompare(m_position + 1, index + 1.0))
        return;
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(qreal(index));
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(curve);
    m_animation->start();
}

void Pager::setPosition(qreal position)
{
    position = qBound<qreal>(0, position, qMax(0, count() - 1));
    if (position == m_position)
        return;
    m_position = position;
    placePages();
    // This goes out before m_current is updated, so a slot that calls currentIndex() as a move
    // passes half-way still gets the old page.
    emit positionChanged(m_position);
    const int nearest = int(std::lround(m_position));
    if (nearest != m_current) {
        m_current = nearest;
        emit currentChanged(m_current);
    }
}

void Pager::placePages()
{
    for (int i = 0; i < count(); ++i) {
        // With a width of 400 and position 0.25, page 0 lies at -100, page 1 at 300 and page 2,
        // hidden, at 700.
        const int left = int(std::lround((i - m_position) * width()));
        m_pages[i]->setGeometry(left, 0, width(), height());
        // Only the pages in view are shown, so that Tab and screen readers stay on them.
        m_pages[i]->setVisible(std::abs(i - m_position) < 1.0);
    }
}

void Pager::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePages();
}

void Pager::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || width() <= 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_animation->stop();
    m_dragging = true;
    m_dragStartX = m_lastX = event->position().x();
    m_dragStartPosition = m_position;
    m_velocity = 0;
    m_lastMove.start();
    event->accept();
}

void Pager::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const qreal x = event->position().x();
    const qint64 elapsed = m_lastMove.restart();
    // Two moves within one millisecond would divide by zero, so the earlier speed is kept.
    if (elapsed > 0)
        m_velocity = (x - m_lastX) / qreal(elapsed);
    m_lastX = x;
    // Dragging left goes forward: from position 0, 100 pixels left in a width of 400 gives 0.25.
    setPosition(m_dragStartPosition - (x - m_dragStartX) / width());
    event->accept();
}

void Pager::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // A pause before letting go is no flick.
    if (m_lastMove.elapsed() > 100)
        m_velocity = 0;
    int target = int(std::lround(m_position));
    const int from = int(std::floor(m_position));
    // From 1.2 a flick to the left settles on page 2 and one to the right on page 1; from exactly
    // 1.0 a flick to the right goes to page 0. Without a flick the nearest page wins.
    if (m_velocity <= -kFlingVelocity)
        target = qMin(from + 1, count() - 1);
    else if (m_velocity >= kFlingVelocity)
        target = from == m_position ? qMax(from - 1, 0) : from;
    animateToPage(target, settleMs, QEasingCurve::OutCubic);
    event->accept();
}

void Pager::keyPressEvent(QKeyEvent *event)
{
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    if (step == 0 || event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    this->step(step);
    event->accept();
}

void Pager::step(int delta)
{
    // Counts from the nearest page, not from the target of a running move: a second Right at
    // position 0.3 aims at page 1 again, at 0.6 at page 2.
    animateToPage(m_current + delta, settleMs, QEasingCurve::OutCubic);
}
