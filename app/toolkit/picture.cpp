#include "toolkit/picture.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMovie>
#include <QPainter>

namespace {

void readAsNamed(QImageReader &reader, const QString &resource)
{
    reader.setFileName(resource);
    reader.setFormat(QFileInfo(resource).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

} // namespace

QImage readPackagedPicture(const QString &resource, QSize size)
{
    if (!QFile::exists(resource))
        return {};
    QImageReader reader;
    readAsNamed(reader, resource);
    if (!size.isValid() || size == reader.size())
        return reader.read();
    // Readers that can decode straight to a smaller size (SVG, JPEG) do so; for the others the
    // full-size image lives only until it is scaled, premultiplied in place first so that the
    // scaling makes no second full-size copy.
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(size);
        return reader.read();
    }
    QImage full = reader.read();
    if (full.isNull())
        return full;
    if (full.hasAlphaChannel())
        full.convertTo(QImage::Format_ARGB32_Premultiplied);
    return full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSize packagedPictureSize(const QString &resource)
{
    if (!QFile::exists(resource))
        return {};
    QImageReader reader;
    readAsNamed(reader, resource);
    return reader.size();
}

QIcon packagedIcon(const QString &resource)
{
    QIcon icon;
    const QImage image = readPackagedPicture(resource);
    if (!image.isNull())
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QIcon applicationIcon()
{
    if (QGuiApplication::windowIcon().isNull())
        QGuiApplication::setWindowIcon(packagedIcon(QStringLiteral(":/assets/images/app-icon.png")));
    return QGuiApplication::windowIcon();
}

Picture::Picture(const QString &resource, QSize preferred, QWidget *parent)
    : QWidget(parent), m_resource(resource), m_preferred(preferred),
      m_animated(resource.endsWith(QLatin1String(".gif")))
{
    // Only the header is read here; the pixels wait until the picture is shown.
    if (!m_animated || m_preferred.isEmpty())
        m_intrinsic = packagedPictureSize(resource);
    if (m_preferred.isEmpty())
        m_preferred = m_intrinsic;
}

QSize Picture::sizeHint() const
{
    return m_preferred;
}

void Picture::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_animated)
        ensureMovie()->start();
}

QMovie *Picture::ensureMovie()
{
    if (!m_movie) {
        m_movie = new QMovie(m_resource, QByteArrayLiteral("gif"), this);
        m_movie->setCacheMode(QMovie::CacheAll);
        connect(m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
        m_movie->jumpToFrame(0);
    }
    return m_movie;
}

void Picture::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_movie)
        m_movie->setPaused(true);
}

void Picture::paintEvent(QPaintEvent *)
{
    QSizeF fitted;
    QPixmap frame;
    if (m_animated) {
        frame = ensureMovie()->currentPixmap(); // also when painted by grab() before it is shown
        if (frame.isNull())
            return;
        fitted = QSizeF(frame.size()).scaled(size(), Qt::KeepAspectRatio);
    } else {
        if (m_intrinsic.isEmpty())
            return;
        fitted = QSizeF(m_intrinsic).scaled(size(), Qt::KeepAspectRatio);
        // Drawn larger than its own size, the picture is scaled up by the painter as before.
        const QSize pixels = (fitted * devicePixelRatioF()).toSize().boundedTo(m_intrinsic);
        if (pixels.isEmpty())
            return;
        if (m_decodedAt != pixels) {
            m_pixmap = QPixmap::fromImage(readPackagedPicture(m_resource, pixels));
            m_decodedAt = pixels;
        }
        frame = m_pixmap;
        if (frame.isNull())
            return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawPixmap(target, frame, frame.rect());
}
