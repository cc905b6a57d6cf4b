#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QPainterPath>
#include <QWidget>

// The outline of `rect` with its top corners rounded by `radius`.
QPainterPath topRoundedPath(const QRectF &rect, qreal radius);

// A plain panel whose top corners are rounded and whose bottom corners are square: header strips
// and bars that sit on what follows them.
class TopRoundedPanel : public QWidget {
    Q_OBJECT
public:
    explicit TopRoundedPanel(Colour color, int radius = 10, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Colour m_color;
    int m_radius;
};
