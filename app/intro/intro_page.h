#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QWidget>

class QVBoxLayout;

// The frame of an introduction page: it fills the view with its colour and centres a column
// vertically.
class IntroPage : public QWidget {
    Q_OBJECT
public:
    explicit IntroPage(Colour background, QWidget *parent = nullptr);

    QColor background() const { return Theme::colour(m_background); }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The centred column; the page adds its pictures and texts to it.
    QVBoxLayout *column() const { return m_column; }
    void addCentred(QWidget *widget);

private:
    Colour m_background;
    QVBoxLayout *m_column;
};
