#pragma once

#include "toolkit/theme.h"
#include "toolkit/theme_follow.h"

#include <QColor>
#include <QWidget>

// A plain panel with rounded corners: the cards of dialogs, popups and forms.
class RoundedPanel : public QWidget {
    Q_OBJECT
public:
    explicit RoundedPanel(const QColor &color = Theme::surface, int radius = 10, QWidget *parent = nullptr);

    void setColor(const QColor &color)
    {
        m_color = color;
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
    ThemedColour m_color;
    const int m_radius;
    ThemedColour m_border;
};
