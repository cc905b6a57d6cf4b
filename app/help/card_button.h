#pragma once

#include "toolkit/theme.h"

#include <QAbstractButton>
#include <QColor>

class QLabel;

// A card that reacts as a whole to a tap, with a text that wraps to the card's width. It takes
// the keyboard focus and is pressed with Space like any button.
class CardButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CardButton(const QString &text, Colour background = Colour::surface, int radius = 6,
                        QWidget *parent = nullptr);

    void setTextColor(Colour tone);
    QColor textColor() const;
    QLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
    Colour m_background;
    int m_radius;
};
