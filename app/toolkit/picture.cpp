#include "toolkit/picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QPainter>

namespace {

// Read by the reader of the format its name ends with. Left to guess, or even told the format but
// left free to detect it, Qt loads and asks every installed image plug-in (with the libraries each
// needs) before its own PNG reader: 1.4 MB more at the first frame.
void readAsNamed(QImageReader &reader, const QString &resource)
{
    reader.setFileName(resource);
    reader.setFormat(QFileInfo(resource).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

} // namespace

QImage readPicture(const QString &resource, QSize size)
{
    QImageReader reader;
    readAsNamed(reader, resource);
    if (size.isValid())
        reader.setScaledSize(size);
    return reader.read();
}

QIcon applicationIcon()
{
    return QIcon(QPixmap::fromImage(readPicture(QStringLiteral(":/assets/images/app-icon.png"))));
}

Picture::Picture(const QString &resource, QSize preferred, QWidget *parent)
    : QWidget(parent), m_resource(resource), m_preferred(preferred),
      m_animated(resource.endsWith(QLatin1String(".gif")))
{
    // Only the header is read here; the pixels wait until the picture is shown.
    if (!m_animated) {
        QImageReader reader;
        readAsNamed(reader, resource);
        m_intrinsic = reader.size();
    }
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
        fitted = QSizeF(frame.size()).scaled(size(), Qt::KeepAspectRatio);
    } else {
        fitted = QSizeF(m_intrinsic).scaled(size(), Qt::KeepAspectRatio);
        // Drawn larger than its own size, the picture is scaled up by the painter.
        const QSize pixels = (fitted * devicePixelRatioF()).toSize().boundedTo(m_intrinsic);
        if (m_decodedAt != pixels) {
            m_pixmap = pixels.isEmpty() ? QPixmap() : QPixmap::fromImage(readPicture(m_resource, pixels));
            m_decodedAt = pixels;
        }
        frame = m_pixmap;
    }
    if (frame.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawPixmap(target, frame, frame.rect());
}
