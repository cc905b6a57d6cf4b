#include "toolkit/network_image.h"

#include "core/service_client.h"
#include "toolkit/image_cache.h"

#include <QPainter>

NetworkImage::NetworkImage(ServiceClient *client, const QString &address, const QSize &size, QWidget *parent)
    : QWidget(parent), m_client(client), m_size(size), m_placeholder(placeholderPath())
{
    setMinimumSize(size);
    if (address != noMediaMarker() && !address.isEmpty()) {
        const QUrl url(address);
        if (url.isValid())
            m_url = url;
    }
    // Before it is laid out the widget's own size is the best guess at the size it is drawn.
    if (!m_url.isEmpty())
        request(m_size * devicePixelRatioF());
}

void NetworkImage::setStretched(bool stretched)
{
    if (stretched == m_stretched)
        return;
    m_stretched = stretched;
    // Decoded for the other way of fitting: asked again as it is next drawn.
    if (!m_requested.isEmpty())
        m_requested = QSize(1, 1);
    update();
}

QSize NetworkImage::drawnBox() const
{
    return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void NetworkImage::request(const QSize &box)
{
    m_requested = box;
    if (!m_client)
        return;
    const quint64 serial = ++m_serial;
    const Qt::AspectRatioMode mode = m_stretched ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio;
    ImageCache *cache = ImageCache::of(m_client);
    // At hand: drawn in this very paint, so a card scrolled back into sight never blinks.
    if (const QImage image = cache->cached(m_url, box, mode); !image.isNull()) {
        m_image = image;
        return;
    }
    cache->load(m_url, box, mode).onFinished(this, [this, serial](const AsyncResult<QImage> &result) {
        if (serial != m_serial)
            return;
        if (result.isDone()) {
            m_image = result.value();
            update();
        } else {
            m_failed = true;
        }
    });
}

void NetworkImage::paintEvent(QPaintEvent *)
{
    // Asked for when first drawn, and again when drawn larger than the picture was decoded for
    // (not while a failed one would fail again at every paint).
    if (!m_url.isEmpty() && !m_failed) {
        const QSize box = drawnBox();
        if (m_requested.isEmpty() || box.width() > m_requested.width() || box.height() > m_requested.height())
            request(box);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF source = m_image.isNull() ? QSizeF(m_placeholder.size()) : QSizeF(m_image.size());
    if (source.isEmpty())
        return;
    const QSizeF fitted = source.scaled(size(), m_stretched ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    if (m_image.isNull())
        painter.drawPixmap(target, m_placeholder, m_placeholder.rect());
    else
        painter.drawImage(target, m_image);
}
