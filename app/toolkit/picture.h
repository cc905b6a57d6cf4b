#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class QMovie;

// A packaged picture, decoded at `size` when that is valid (Qt scales smoothly as it reads, so no
// full-size copy outlives the call). Null when the picture cannot be read.
QImage readPicture(const QString &resource, QSize size = {});
// The client's own icon, for its windows and its tray.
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
    Picture(const QString &resource, QSize preferred, QWidget *parent = nullptr);

    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        update();
    }
    QSize sizeHint() const override { return m_preferred; }
    // Null until an animated picture is first shown, and for a still one.
    QMovie *movie() const { return m_movie; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QMovie *ensureMovie();

    QString m_resource;
    QSize m_preferred;
    bool m_animated;
    QSize m_intrinsic; // a still picture's own size in pixels, read from its header
    QPixmap m_pixmap;  // decoded at the size last painted
    QSize m_decodedAt; // that size, also when decoding failed (not retried at every paint)
    QMovie *m_movie = nullptr;
    qreal m_opacity = 1.0;
};
