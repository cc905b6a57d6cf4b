#pragma once

#include "core/async_result.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

class ServiceClient;

// Logos fetched from web addresses, kept for the whole run: each address is downloaded once,
// however many rows and screens show it. One cache belongs to each service client.
class ImageCache : public QObject {
    Q_OBJECT
public:
    static ImageCache *of(ServiceClient *client);

    Task<QImage> load(const QUrl &url);
    void clear() { m_images.clear(); }

private:
    explicit ImageCache(ServiceClient *client);

    ServiceClient *m_client;
    QHash<QUrl, Task<QImage>> m_images;
};

// Shows the picture at a web address, fitted into the widget. The packaged "no image" picture
// stands in while it loads, when it fails, and for the marker "no_media".
class NetworkImage : public QWidget {
    Q_OBJECT
public:
    NetworkImage(ServiceClient *client, const QString &address, const QSize &size, QWidget *parent = nullptr);

    static QString noMediaMarker() { return QStringLiteral("no_media"); }
    static QString placeholderPath() { return QStringLiteral(":/assets/images/no-image.png"); }

    bool showsPlaceholder() const { return m_image.isNull(); }
    // Stretched pictures fill the whole widget, whatever their proportions; by default a picture
    // keeps its proportions and is centred.
    void setStretched(bool stretched)
    {
        m_stretched = stretched;
        update();
    }
    bool isStretched() const { return m_stretched; }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_size;
    QImage m_image;
    QPixmap m_placeholder;
    bool m_stretched = false;
};
