#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QWidget>

// A row of dots, one per page, that follows a pager's position continuously. The current dot
// stretches towards the next one during the first half of a move and draws itself in there during
// the second half.
class DotIndicator : public QWidget {
    Q_OBJECT
public:
    explicit DotIndicator(int count, QWidget *parent = nullptr);

    void setPosition(qreal position);
    qreal position() const { return m_position; }
    // Where the current dot is drawn, between the left edge of the first dot and the right edge of
    // the last.
    QRectF activeRect() const;

    QSize sizeHint() const override;

    static constexpr int dotSize = 16;
    static constexpr int spacing = 8;
    static inline const QColor &otherColor = Theme::disabledText();
    static inline const QColor &currentColor = Theme::accent();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    qreal m_position = 0;
};
