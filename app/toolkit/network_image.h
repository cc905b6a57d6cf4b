#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QWidget>

class ServiceClient;

// Shows the picture at a web address, fitted into the widget. The packaged "no image" picture
// stands in while it loads, when it fails, and for the marker "no_media". Pictures come through
// the service client's ImageCache (toolkit/image_cache.h), decoded at the size they are drawn.
class NetworkImage : public QWidget {
    Q_OBJECT
public:
    // The picture is asked for at once, at `size`; again when it is drawn larger.
    NetworkImage(ServiceClient *client, const QString &address, const QSize &size, QWidget *parent = nullptr);

    static QString noMediaMarker() { return QStringLiteral("no_media"); }
    static QString placeholderPath() { return QStringLiteral(":/assets/images/no-image.png"); }

    bool showsPlaceholder() const { return m_image.isNull(); }
    // Stretched pictures fill the whole widget, whatever their proportions; by default a picture
    // keeps its proportions and is centred.
    void setStretched(bool stretched);
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void request(const QSize &box);
    QSize drawnBox() const;

    QPointer<ServiceClient> m_client; // gone at the end of a run, before the last widgets
    QSize m_size;
    QUrl m_url;
    QImage m_image;
    QPixmap m_placeholder;
    QSize m_requested; // the box last asked for, in device pixels; empty before the first request
    bool m_failed = false;
    quint64 m_serial = 0;
    bool m_stretched = false;
};
