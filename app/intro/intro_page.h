#pragma once

#include "toolkit/theme_follow.h"

#include <QColor>
#include <QWidget>

class QVBoxLayout;

// The frame of an introduction page: it fills the view with its colour (laid over white, as the
// translucent colours are meant to be seen) and centres a column vertically.
class IntroPage : public QWidget {
    Q_OBJECT
public:
    explicit IntroPage(const QColor &background, QWidget *parent = nullptr);

    QColor background() const { return m_background.value(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The centred column; the page adds its pictures and texts to it.
    QVBoxLayout *column() const { return m_column; }
    void addCentred(QWidget *widget);

private:
    ThemedColour m_background;
    QVBoxLayout *m_column;
};
