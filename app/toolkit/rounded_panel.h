#pragma once

#include "toolkit/theme.h"

#include <QWidget>

#include <optional>

// A plain panel with rounded corners: the cards of dialogs, popups and forms.
class RoundedPanel : public QWidget {
    Q_OBJECT
public:
    explicit RoundedPanel(Colour color = Colour::surface, int radius = 10, QWidget *parent = nullptr);

    void setColor(Colour color)
    {
        m_color = color;
        update();
    }
    // A hairline round the panel, for a white card on a white ground; none by default.
    void setBorder(Colour color)
    {
        m_border = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Colour m_color;
    const int m_radius;
    std::optional<Colour> m_border;
};
