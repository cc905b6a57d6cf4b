#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class QMovie;

// A packaged picture read by the reader of the format its name ends with. Left to guess, Qt tries
// every installed image plug-in (loading each, with the libraries it needs) before its built-in
// PNG reader; naming the format keeps start-up free of them. Null when the picture cannot be read.
// A valid `size` decodes to that size (the pixels of a smaller copy, never the full size kept).
QImage readPackagedPicture(const QString &resource, QSize size = {});
// The size of a packaged picture, read from its header only.
QSize packagedPictureSize(const QString &resource);
// An icon of one packaged picture, read as above.
QIcon packagedIcon(const QString &resource);
// The client's own icon, for its windows and its tray: read once, the first time it is asked for,
// and then the application's window icon.
QIcon applicationIcon();

// A packaged picture drawn as large as the widget allows, keeping its proportions. An animated
// picture (GIF) plays while the widget is visible.
//
// Nothing is decoded before the picture is first shown: a picture on a page not yet in view costs
// nothing. A still picture is then decoded at the size it is painted (never above its own size),
// and again only when that size changes, so one shown small does not keep its full-size pixels.
class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(const QString &resource, QSize preferred = {}, QWidget *parent = nullptr);

    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        update();
    }
    QSize sizeHint() const override;
    bool isAnimated() const { return m_animated; }
    // Null until the picture is first shown.
    QMovie *movie() const { return m_movie; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QMovie *ensureMovie();

    QString m_resource;
    QSize m_intrinsic; // the picture's own size in pixels, read from its header
    QPixmap m_pixmap;  // decoded at the size last painted
    QSize m_decodedAt; // that size, also when decoding failed (not retried at every paint)
    QMovie *m_movie = nullptr;
    QSize m_preferred;
    bool m_animated;
    qreal m_opacity = 1.0;
};
