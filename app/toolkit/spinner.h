/*
 * Declares a fixed-size widget that paints its own turning arc, with the show and hide events
 * controlling the animation.
 */
#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// A circular progress indicator. It only animates while it is visible.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(Colour color = Colour::accent, int diameter = 36, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Colour m_color;
    int m_diameter;
    // Runs from 0 to 360 degrees; the spinner is its parent and so deletes it.
    QVariantAnimation *m_turn;
};
