#pragma once

#include "core/calendar_rules.h"

#include <QDate>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>

class QPainter;

// What the day grid draws; owned by the month calendar, read by the grid.
struct CalendarView {
    CalendarBounds bounds;
    CalendarFormat format = CalendarFormat::Month;
    CalendarPage page;
    QDate cursor; // the day the keyboard is on
    QDate today;
    QDate rangeStart;
    QDate rangeEnd;
    std::function<bool(QDate)> isSelected;
    std::function<int(QDate)> eventCount;
};

// The weekday names and the day cells of one page of the month calendar. It draws the view it is
// given and turns mouse and keyboard input into requests; the calendar decides what they mean.
class CalendarGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxMarkers = 4;

    explicit CalendarGrid(const CalendarView *view, QWidget *parent = nullptr);

    void setLongPressInterval(int ms) { m_longPress.setInterval(ms); }
    // The day drawn under `pos`, or a null date where no selectable day is drawn.
    QDate dayAt(QPoint pos) const;
    // The cell of a day on the page, in this widget's coordinates (empty when not on the page).
    QRect cellRect(QDate day) const;
    int headerHeight() const { return kHeaderHeight; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tapped(QDate day);
    void longPressed(QDate day);
    void swiped(int direction); // +1: to the next page, -1: to the previous one
    void cursorMoveRequested(QDate day);
    void pageRequested(int direction);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    static constexpr int kHeaderHeight = 28;
    static constexpr int kRowHeight = 44;

    bool hidesDay(QDate day) const;
    void paintRangeBand(QPainter &painter, int row) const;
    void paintDay(QPainter &painter, QDate day, const QRect &cell) const;
    void resetPress();

    const CalendarView *m_view;
    QTimer m_longPress;
    QDate m_pressDay;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_longPressFired = false;
    bool m_swiping = false;
    bool m_keyboardInUse = false; // the cursor ring shows only to keyboard users
    int m_dragOffset = 0;
    int m_wheelX = 0;
};
