#include "toolkit/animated_splash.h"

#include "toolkit/fade_in_effect.h"
#include "toolkit/navigator.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

AnimatedSplash::AnimatedSplash(QWidget *content, Entrance entrance, int entranceMs, int waitMs, NextScreen next,
                               QWidget *parent)
    : QWidget(parent), m_content(content), m_entrance(entrance), m_waitMs(waitMs), m_next(std::move(next)),
      m_animation(new QVariantAnimation(this)), m_rest(new QTimer(this))
{
    m_content->setParent(this);
    m_placement = [](const QSize &area, const QWidget *placed) {
        const QSize size = placed->sizeHint().boundedTo(area);
        return QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
    };
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(entranceMs);
    m_animation->setEasingCurve(QEasingCurve::InCirc);
    m_rest->setSingleShot(true);
    m_rest->setInterval(m_waitMs);
    connect(m_rest, &QTimer::timeout, this, &AnimatedSplash::replaceWithNext);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] {
        placeContent();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_snapshot = QPixmap();
        placeContent();
        m_content->show();
        update();
        m_rest->start();
    });
    if (m_entrance == Entrance::Grow)
        m_content->hide(); // painted from a snapshot while it grows
}

void AnimatedSplash::setBackground(Colour role)
{
    m_background = role;
    update();
}

void AnimatedSplash::setPlacement(Placement placement)
{
    m_placement = std::move(placement);
    placeContent();
}

qreal AnimatedSplash::progress() const
{
    // While running this is the eased value, not the share of time: InCirc gives about 0.13 at
    // half the duration.
    return m_animation->state() == QAbstractAnimation::Running ? m_animation->currentValue().toReal()
                                                               : (m_started ? 1.0 : 0.0);
}

void AnimatedSplash::setSkippable(bool skippable)
{
    m_skippable = skippable;
    setFocusPolicy(skippable ? Qt::StrongFocus : Qt::NoFocus);
}

void AnimatedSplash::skip()
{
    if (m_replaced)
        return;
    m_animation->stop();
    m_rest->stop();
    m_snapshot = QPixmap();
    placeContent();
    m_content->show();
    replaceWithNext();
}

bool AnimatedSplash::event(QEvent *event)
{
    // Handled before QWidget sees them, so that Tab and Backtab skip too instead of moving the focus.
    if (!m_skippable || m_replaced)
        return QWidget::event(event);
    if (event->type() == QEvent::MouseButtonPress) {
        skip();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool modifierAlone = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control
                                   || key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta
                                   || key->key() == Qt::Key_AltGr;
        if (modifierAlone)
            return QWidget::event(event);
        // The window's Escape and Back would take the key before it came here: it is claimed
        // from them, and skips when it arrives. Taken here, it never reaches the next screen.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (!key->isAutoRepeat())
            skip();
        return true;
    }
    return QWidget::event(event);
}

void AnimatedSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_skippable && !m_replaced)
        setFocus(Qt::OtherFocusReason);
    if (m_started)
        return;
    m_started = true;
    placeContent();
    m_animation->start();
}

void AnimatedSplash::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The snapshot has the old size; the next paint that needs one takes it again.
    m_snapshot = QPixmap();
    placeContent();
}

void AnimatedSplash::placeContent()
{
    QRect target = m_placement(size(), m_content);
    if (m_entrance == Entrance::SlideFromRight) {
        const qreal remaining = 1.0 - progress();
        // At progress 0 the content's left edge lies on the page's right edge. With a width of 400
        // and a final left of 100, progress 0.25 shifts it by 225, to 325.
        target.translate(qRound((width() - target.left()) * remaining), 0);
    }
    m_content->setGeometry(target);
}

void AnimatedSplash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_fadingOver) {
        // Fully drawn where the next screen has not slid yet, at the fade's remaining level over it.
        const QRect over = m_fadingOver->geometry().translated(-pos());
        painter.setClipRegion(QRegion(rect()).subtracted(over));
        paintAtRest(&painter);
        painter.setClipRect(over);
        const auto *fade = qobject_cast<const FadeInEffect *>(m_fadingOver->graphicsEffect());
        painter.setOpacity(fade ? 1.0 - fade->opacity() : 0.0);
        paintAtRest(&painter);
        return;
    }
    painter.fillRect(rect(), Theme::colour(m_background));
    if (m_entrance != Entrance::Grow || m_content->isVisible())
        return;
    const QRectF full = m_content->geometry();
    const QSizeF size = full.size() * progress();
    // Until the grown content covers a pixel there is nothing to draw, and the snapshot (with the
    // text layout and fonts it needs) can wait: the window's first frame is then just its colour.
    if (size.width() < 1.0 || size.height() < 1.0)
        return;
    if (m_snapshot.isNull())
        m_snapshot = m_content->grab();
    const QRectF grown(full.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(grown, m_snapshot, m_snapshot.rect());
}

void AnimatedSplash::replaceWithNext()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || m_replaced)
        return;
    m_replaced = true;
    QWidget *next = m_next();
    navigator->replace(next, Navigator::Transition::SlideFromLeftFade);
    if (auto *fade = qobject_cast<FadeInEffect *>(next->graphicsEffect()))
        fadeOutOver(next, fade);
    emit replaced(next);
}

void AnimatedSplash::fadeOutOver(QWidget *next, FadeInEffect *fade)
{
    const qreal ratio = devicePixelRatioF();
    m_contentAtRest = QPixmap(m_content->size() * ratio);
    m_contentAtRest.setDevicePixelRatio(ratio);
    m_contentAtRest.fill(Theme::colour(m_background));
    m_content->render(&m_contentAtRest, QPoint(), QRegion(), QWidget::DrawChildren);
    m_content->hide();
    m_fadingOver = next;
    fade->setBeneathFadesOut(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    raise();
    connect(fade, &QGraphicsOpacityEffect::opacityChanged, this, qOverload<>(&QWidget::update));
    // The fade is over when the next screen lets go of its effect; this page goes soon after.
    connect(fade, &QObject::destroyed, this, &QWidget::hide);
}

void AnimatedSplash::paintAtRest(QPainter *painter)
{
    // The colour and the content do not overlap, so each pixel gets the painter's opacity once.
    const QRect content = m_content->geometry();
    painter->save();
    painter->setClipRegion(QRegion(rect()).subtracted(content), Qt::IntersectClip);
    painter->fillRect(rect(), Theme::colour(m_background));
    painter->restore();
    painter->drawPixmap(content.topLeft(), m_contentAtRest);
}
