#pragma once

#include <QPixmap>
#include <QWidget>

class QMovie;

// A packaged picture drawn as large as the widget allows, keeping its proportions. An animated
// picture (GIF) plays while the widget is visible.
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
    bool isAnimated() const { return m_movie != nullptr; }
    QMovie *movie() const { return m_movie; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPixmap m_pixmap;
    QMovie *m_movie = nullptr;
    QSize m_preferred;
    qreal m_opacity = 1.0;
};
