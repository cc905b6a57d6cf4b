#pragma once

#include "core/async_result.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QUrl>

class ServiceClient;

// The pictures that screens fetch from web addresses (billers' logos), for the whole run: each
// address is downloaded once however many widgets ask for it at the same time, and what was
// downloaded is kept, with the pictures decoded from it, within a budget of bytes; when the budget
// is spent the address used longest ago goes first. A download that failed or did not hold a
// picture is not kept, so a later request tries again. One cache belongs to each service client.
class ImageCache : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 defaultByteLimit = 32 * 1024 * 1024;

    static ImageCache *of(ServiceClient *client);

    // The picture at `url` decoded at the size it is drawn: fitted into `box` (device pixels) as
    // `mode` says, but never larger than it is. An empty box keeps the picture's own size.
    Task<QImage> load(const QUrl &url, const QSize &box = {}, Qt::AspectRatioMode mode = Qt::KeepAspectRatio);
    // The same picture when it is already decoded for that box, else a null image. Counts as a use.
    QImage cached(const QUrl &url, const QSize &box = {}, Qt::AspectRatioMode mode = Qt::KeepAspectRatio);

    // Lowering the budget drops what no longer fits at once.
    void setByteLimit(qint64 bytes) { m_entries.setMaxCost(qsizetype(bytes)); }
    qint64 byteLimit() const { return m_entries.maxCost(); }
    qint64 bytesUsed() const { return m_entries.totalCost(); }
    bool contains(const QUrl &url) const { return m_entries.contains(url); }
    int downloadsUnderWay() const { return int(m_downloads.size()); }
    void clear() { m_entries.clear(); }

private:
    struct Fit {
        QSize box;
        Qt::AspectRatioMode mode = Qt::KeepAspectRatio;
        bool operator==(const Fit &other) const = default;
    };
    // The downloaded bytes of one address and the few sizes it was last decoded at. A widget keeps
    // the picture it was given, so a size goes out only when a new widget or a resize asks again.
    struct Entry {
        QByteArray encoded;
        QList<QPair<Fit, QImage>> decoded; // the most recently made first
        qsizetype cost() const;
    };
    static constexpr int fitsKept = 3;

    explicit ImageCache(ServiceClient *client);
    Task<QByteArray> download(const QUrl &url);
    static QImage decode(const QByteArray &bytes, const Fit &fit);
    void keep(const QUrl &url, const QByteArray &bytes, const Fit &fit, const QImage &image);

    ServiceClient *m_client;
    QCache<QUrl, Entry> m_entries;
    QHash<QUrl, Task<QByteArray>> m_downloads;
};
