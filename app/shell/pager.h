#pragma once

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QList>
#include <QWidget>

class QVariantAnimation;

// Pages side by side, one filling the view at a time. The user moves between them by dragging
// with the mouse or with the arrow keys; the owner by jumping (immediate) or animating. The
// position is fractional while pages move and is reported continuously.
class Pager : public QWidget {
    Q_OBJECT
public:
    explicit Pager(QWidget *parent = nullptr);

    void addPage(QWidget *page);
    int count() const { return int(m_pages.size()); }
    QWidget *page(int index) const { return m_pages.value(index); }
    qreal position() const { return m_position; }
    // The page nearest to the position; it changes as a move passes half-way.
    int currentIndex() const { return m_current; }

    void jumpToPage(int index);
    void animateToPage(int index, int durationMs, const QEasingCurve &curve);
    // Moves `delta` pages from the current one, as the arrow keys do.
    void step(int delta);
    bool isMoving() const;

    // The curve and time of the moves the pager makes itself (arrow keys, the end of a drag).
    static constexpr int settleMs = 300;

signals:
    void positionChanged(qreal position);
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setPosition(qreal position);
    void placePages();

    QList<QWidget *> m_pages;
    qreal m_position = 0;
    int m_current = 0;
    QVariantAnimation *m_animation;

    bool m_dragging = false;
    qreal m_dragStartX = 0;
    qreal m_dragStartPosition = 0;
    qreal m_lastX = 0;
    qreal m_velocity = 0; // pixels per millisecond, positive towards the right
    QElapsedTimer m_lastMove;
};
