#pragma once

#include <QGraphicsOpacityEffect>
#include <QPixmap>

// The fade of a screen that slides in. QGraphicsOpacityEffect redraws the whole screen into a new
// window-sized picture for every step of the slide, because a move counts as a change, and holds
// the last one meanwhile. This effect draws the screen once when the fade starts and fades that
// picture; it draws it again only when the screen changes size. What changes inside the screen
// during the short fade shows once it ends, when the screen is drawn directly again.
//
// What lies beneath may instead fade out over the screen, drawing itself at the remaining level
// (AnimatedSplash does): for a screen that covers what it slides over the pixels are the same,
// and the screen is then drawn as it is, with no picture taken. The effect only keeps the level.
class FadeInEffect : public QGraphicsOpacityEffect {
    Q_OBJECT
public:
    using QGraphicsOpacityEffect::QGraphicsOpacityEffect;

    void setBeneathFadesOut(bool fadesOut);

    // Whether a picture of the screen is held for the fade.
    bool holdsPicture() const { return !m_picture.isNull(); }

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    QPixmap m_picture;
    QPoint m_offset;
    bool m_beneathFadesOut = false;
};
