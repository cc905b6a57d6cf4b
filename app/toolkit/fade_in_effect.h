#pragma once

#include <QGraphicsOpacityEffect>
#include <QPixmap>

// The fade of a screen that slides in. QGraphicsOpacityEffect redraws the whole screen into a new
// window-sized picture for every step of the slide, because a move counts as a change, and holds
// the last one meanwhile. This effect draws the screen once when the fade starts and fades that
// picture; it draws it again only when the screen changes size. What changes inside the screen
// during the short fade shows once it ends, when the screen is drawn directly again.
class FadeInEffect : public QGraphicsOpacityEffect {
    Q_OBJECT
public:
    using QGraphicsOpacityEffect::QGraphicsOpacityEffect;

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    QPixmap m_picture;
    QPoint m_offset;
};
