#pragma once

#include "toolkit/theme.h"
#include "toolkit/theme_follow.h"

#include <QAbstractButton>
#include <QColor>

class QLabel;

// A card that reacts as a whole to a tap, with a text that wraps to the card's width. It takes
// the keyboard focus and is pressed with Space like any button.
class CardButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CardButton(const QString &text, const QColor &background = Theme::surface, int radius = 6,
                        QWidget *parent = nullptr);

    void setTextColor(const QColor &color);
    QColor textColor() const;
    QLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
    ThemedColour m_background;
    int m_radius;
};
