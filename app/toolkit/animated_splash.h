#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class FadeInEffect;
class QTimer;
class QVariantAnimation;

// A page whose content grows (or slides in from the right), rests for a while, and then replaces
// the page with the next screen, which slides in from the left while fading in. For that fade the
// page stays above the next screen and fades out over it, drawing its content from a small
// picture, so that no picture of the whole next screen is needed.
class AnimatedSplash : public QWidget {
    Q_OBJECT
public:
    enum class Entrance { Grow, SlideFromRight };
    using NextScreen = std::function<QWidget *()>;
    // Where the content goes in a page of size `area`. The content is passed rather than its size
    // hint, so that a placement that needs no hint lays nothing out (and loads no font) early.
    using Placement = std::function<QRect(const QSize &area, const QWidget *content)>;

    AnimatedSplash(QWidget *content, Entrance entrance, int entranceMs, int waitMs, NextScreen next,
                   QWidget *parent = nullptr);

    void setBackground(Colour role);
    void setPlacement(Placement placement);
    QWidget *content() const { return m_content; }
    qreal progress() const;

    // A page that may be skipped takes the keyboard focus when it shows, and a click on it or a
    // key (not a modifier alone, nor a key's repeats) replaces it with the next screen at once.
    void setSkippable(bool skippable);
    // Replaces the page with the next screen now, wherever the entrance or the rest has got to;
    // once it has been replaced, this does nothing.
    void skip();

signals:
    // The next screen has taken this page's place (it may still be sliding in).
    void replaced(QWidget *next);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeContent();
    void replaceWithNext();
    void fadeOutOver(QWidget *next, FadeInEffect *fade);
    // The page as it rests: its colour, and its content drawn from m_contentAtRest.
    void paintAtRest(QPainter *painter);

    QWidget *m_content;
    Entrance m_entrance;
    int m_waitMs;
    NextScreen m_next;
    Placement m_placement;
    Colour m_background = Colour::surface;
    QVariantAnimation *m_animation;
    QTimer *m_rest; // from the end of the entrance to the replacement
    QPixmap m_snapshot;
    QPixmap m_contentAtRest;        // the content drawn on the page's colour, while fading out
    QPointer<QWidget> m_fadingOver; // the next screen, while this page fades out over it
    bool m_started = false;
    bool m_skippable = false;
    bool m_replaced = false;
};
