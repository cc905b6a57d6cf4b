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
    // When the picture is asked for: as the widget is made, or the first time it is drawn, so that
    // one in a long list that never scrolls into sight never downloads anything.
    enum class Fetch { AtOnce, WhenDrawn };

    NetworkImage(ServiceClient *client, const QString &address, const QSize &size, QWidget *parent = nullptr,
                 Fetch fetch = Fetch::AtOnce);

    static QString noMediaMarker() { return QStringLiteral("no_media"); }
    static QString placeholderPath() { return QStringLiteral(":/assets/images/no-image.png"); }

    // Shows another address (a recycled card's): the stand-in until its picture is in. An answer
    // for the address shown before is dropped.
    void setAddress(const QString &address);
    QString address() const { return m_address; }
    bool showsPlaceholder() const { return m_image.isNull(); }
    // Whether the picture has been asked for (it may still be on its way).
    bool isRequested() const { return !m_requested.isEmpty(); }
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
    Fetch m_fetch;
    QString m_address;
    QUrl m_url;
    QImage m_image;
    QPixmap m_placeholder;
    QSize m_requested; // the box last asked for, in device pixels; empty before the first request
    bool m_failed = false;
    quint64 m_serial = 0;
    bool m_stretched = false;
};
