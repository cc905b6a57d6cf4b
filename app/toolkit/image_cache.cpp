#include "toolkit/image_cache.h"

#include "core/service_client.h"

#include <QBuffer>
#include <QImageReader>

ImageCache::ImageCache(ServiceClient *client) : QObject(client), m_client(client), m_entries(defaultByteLimit)
{
    setObjectName(QStringLiteral("imageCache"));
}

ImageCache *ImageCache::of(ServiceClient *client)
{
    if (auto *cache = client->findChild<ImageCache *>(QStringLiteral("imageCache"), Qt::FindDirectChildrenOnly))
        return cache;
    return new ImageCache(client);
}

qsizetype ImageCache::Entry::cost() const
{
    qsizetype bytes = encoded.size();
    for (const auto &[fit, image] : decoded)
        bytes += image.sizeInBytes();
    return bytes;
}

QImage ImageCache::cached(const QUrl &url, const QSize &box, Qt::AspectRatioMode mode)
{
    const Entry *entry = m_entries.object(url);
    if (!entry)
        return {};
    const Fit fit{box, mode};
    for (const auto &[made, image] : entry->decoded) {
        if (made == fit)
            return image;
    }
    return {};
}

Task<QImage> ImageCache::load(const QUrl &url, const QSize &box, Qt::AspectRatioMode mode)
{
    if (const QImage image = cached(url, box, mode); !image.isNull())
        return Task<QImage>::resolved(image);
    const Fit fit{box, mode};
    if (const Entry *entry = m_entries.object(url)) {
        // Downloaded before, only not at this size.
        const QByteArray bytes = entry->encoded;
        const QImage image = decode(bytes, fit);
        if (image.isNull())
            return Task<QImage>::rejected(tr("The address does not hold a picture."));
        keep(url, bytes, fit, image);
        return Task<QImage>::resolved(image);
    }
    Task<QImage> image;
    download(url).onFinished(this, [this, url, fit, image](const AsyncResult<QByteArray> &bytes) {
        m_downloads.remove(url);
        if (bytes.isFailed())
            return image.fail(bytes.error());
        // Another widget that asked for the same size had it decoded first.
        if (const QImage ready = cached(url, fit.box, fit.mode); !ready.isNull())
            return image.succeed(ready);
        const QImage decoded = decode(bytes.value(), fit);
        if (decoded.isNull())
            return image.fail(tr("The address does not hold a picture."));
        keep(url, bytes.value(), fit, decoded);
        image.succeed(decoded);
    });
    return image;
}

Task<QByteArray> ImageCache::download(const QUrl &url)
{
    if (const auto it = m_downloads.constFind(url); it != m_downloads.constEnd())
        return *it;
    Task<QByteArray> bytes = m_client->download(url);
    m_downloads.insert(url, bytes);
    return bytes;
}

QImage ImageCache::decode(const QByteArray &bytes, const Fit &fit)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize own = reader.size();
    if (fit.box.isValid() && !fit.box.isEmpty() && own.isValid()) {
        // Scaled down only: a small picture drawn larger is stretched as it is painted, so a
        // larger copy of it would only take more memory.
        const QSize scaled = own.scaled(fit.box, fit.mode).boundedTo(own).expandedTo(QSize(1, 1));
        if (scaled != own)
            reader.setScaledSize(scaled);
    }
    return reader.read();
}

void ImageCache::keep(const QUrl &url, const QByteArray &bytes, const Fit &fit, const QImage &image)
{
    if (image.isNull())
        return;
    // Taken out and put back: its cost changes, and it becomes the most recently used.
    Entry *entry = m_entries.take(url);
    if (!entry)
        entry = new Entry{bytes, {}};
    entry->decoded.prepend({fit, image});
    while (entry->decoded.size() > fitsKept)
        entry->decoded.removeLast();
    // An entry larger than the whole budget is not kept; QCache deletes it.
    m_entries.insert(url, entry, entry->cost());
}
