#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QWidget>

// A plain panel with rounded corners: the cards of dialogs, popups and forms.
class RoundedPanel : public QWidget {
    Q_OBJECT
public:
    explicit RoundedPanel(QColor color = Theme::surface, int radius = 10, QWidget *parent = nullptr);

    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }
    void setRadius(int radius)
    {
        m_radius = radius;
        update();
    }
    // A hairline round the panel, for a white card on a white ground; none by default.
    void setBorder(const QColor &color)
    {
        m_border = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_radius;
    QColor m_border;
};
