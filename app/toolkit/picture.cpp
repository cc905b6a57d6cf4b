#include "toolkit/picture.h"

#include <QMovie>
#include <QPainter>

Picture::Picture(const QString &resource, QSize preferred, QWidget *parent) : QWidget(parent), m_preferred(preferred)
{
    if (resource.endsWith(QLatin1String(".gif"))) {
        m_movie = new QMovie(resource, QByteArray(), this);
        m_movie->setCacheMode(QMovie::CacheAll);
        connect(m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
        m_movie->jumpToFrame(0);
    } else {
        m_pixmap = QPixmap(resource);
    }
    if (m_preferred.isEmpty())
        m_preferred = m_movie ? m_movie->currentPixmap().size() : m_pixmap.size();
}

QSize Picture::sizeHint() const
{
    return m_preferred;
}

void Picture::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_movie)
        m_movie->start();
}

void Picture::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_movie)
        m_movie->setPaused(true);
}

void Picture::paintEvent(QPaintEvent *)
{
    const QPixmap frame = m_movie ? m_movie->currentPixmap() : m_pixmap;
    if (frame.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity);
    const QSizeF fitted = QSizeF(frame.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawPixmap(target, frame, frame.rect());
}
