#include "toolkit/network_image.h"

#include "core/service_client.h"

#include <QPainter>

ImageCache::ImageCache(ServiceClient *client) : QObject(client), m_client(client)
{
    setObjectName(QStringLiteral("imageCache"));
}

ImageCache *ImageCache::of(ServiceClient *client)
{
    if (auto *cache = client->findChild<ImageCache *>(QStringLiteral("imageCache"), Qt::FindDirectChildrenOnly))
        return cache;
    return new ImageCache(client);
}

Task<QImage> ImageCache::load(const QUrl &url)
{
    if (const auto it = m_images.constFind(url); it != m_images.constEnd())
        return *it;
    Task<QImage> image;
    m_images.insert(url, image);
    m_client->download(url).onFinished(this, [this, url, image](const AsyncResult<QByteArray> &bytes) {
        QImage decoded;
        if (bytes.isDone())
            decoded = QImage::fromData(bytes.value());
        if (decoded.isNull()) {
            // Not kept: a later screen may try again.
            m_images.remove(url);
            image.fail(bytes.isDone() ? QStringLiteral("not an image") : bytes.error());
        } else {
            image.succeed(decoded);
        }
    });
    return image;
}

NetworkImage::NetworkImage(ServiceClient *client, const QString &address, const QSize &size, QWidget *parent)
    : QWidget(parent), m_size(size), m_placeholder(placeholderPath())
{
    setMinimumSize(size);
    if (address == noMediaMarker() || address.isEmpty())
        return;
    const QUrl url(address);
    if (!url.isValid())
        return;
    ImageCache::of(client)->load(url).onFinished(this, [this](const AsyncResult<QImage> &result) {
        if (result.isDone()) {
            m_image = result.value();
            update();
        }
    });
}

void NetworkImage::paintEvent(QPaintEvent *)
{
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
