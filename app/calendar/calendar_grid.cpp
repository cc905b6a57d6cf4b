/*
 * Draws one page of days from a CalendarView that it only reads, and turns mouse, wheel and key
 * input into signals. cellRect() leads from a day to its place, dayAt() from a point to a day. A
 * left press fills the press state, from which the timer, the move handler and the release handler
 * settle between long press, swipe and tap. The grid never changes the cursor, page or selection
 * itself: the owner alters the view and then asks for a repaint.
 */
#include "calendar/calendar_grid.h"

#include "core/display_language.h"
#include "toolkit/theme.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kCircleTop = 4;
constexpr int kMarkerSize = 6;
constexpr int kMarkerGap = 2;

int circleDiameter(const QRect &cell)
{
    // The 14 pixels kept free of the height hold the gap above the circle and the event markers
    // below it. A cell of 52 by 44 gives min(46, 30) = 30, so the circle covers rows 4 to 33 and
    // the markers rows 36 to 41.
    return std::max(12, std::min(cell.width() - 6, cell.height() - 14));
}

QRect circleRect(const QRect &cell)
{
    const int d = circleDiameter(cell);
    return QRect(cell.center().x() - d / 2, cell.top() + kCircleTop, d, d);
}

} // namespace

// The view is borrowed, not copied: it must stay alive as long as the grid can paint or take
// input.
CalendarGrid::CalendarGrid(const CalendarView *view, QWidget *parent) : QWidget(parent), m_view(view)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (!m_pressed || m_swiping || !m_pressDay.isValid())
            return;
        // Tells the release that follows that this press is used up, so it does not count as a tap
        // too.
        m_longPressFired = true;
        emit longPressed(m_pressDay);
    });
}

QSize CalendarGrid::sizeHint() const
{
    // The height follows the page's row count, so whoever changes the page must call
    // updateGeometry() when that count changes. Six rows need 28 + 6 * 44 = 292 pixels.
    return {7 * 52, kHeaderHeight + m_view->page.rows * kRowHeight};
}

QSize CalendarGrid::minimumSizeHint() const
{
    return {7 * 36, kHeaderHeight + m_view->page.rows * kRowHeight};
}

bool CalendarGrid::hidesDay(QDate day) const
{
    // A month's rows can include days the page does not stand for. They stay blank and cannot be
    // hit; the week formats hide nothing.
    return m_view->format == CalendarFormat::Month && !m_view->page.standsFor(day);
}

QRect CalendarGrid::cellRect(QDate day) const
{
    // The place follows from the distance to the first cell: a day 9 days after gridStart lands in
    // column 2 of row 1.
    const qint64 index = m_view->page.gridStart.daysTo(day);
    if (index < 0 || index >= m_view->page.rows * 7)
        return {};
    const int column = static_cast<int>(index % 7);
    const int row = static_cast<int>(index / 7);
    // Both edges are computed from the full width, so the pixels left over by the division are
    // spread and neighbouring cells leave no gap. At a width of 100, column 2 runs from 28 to 42
    // and column 3 from 42 to 57.
    const int left = column * width() / 7;
    const int right = (column + 1) * width() / 7;
    return QRect(left, kHeaderHeight + row * kRowHeight, right - left, kRowHeight);
}

QDate CalendarGrid::dayAt(QPoint pos) const
{
    // These tests also keep the column below within 0 to 6 and its divisor above zero.
    if (pos.y() < kHeaderHeight || pos.x() < 0 || pos.x() >= width() || width() <= 0)
        return {};
    const int row = (pos.y() - kHeaderHeight) / kRowHeight;
    if (row >= m_view->page.rows)
        return {};
    const QDate day = m_view->page.cell(row, pos.x() * 7 / width());
    // Days outside the bounds are still drawn, greyed, but count as no day here, so the mouse
    // cannot pick them.
    if (hidesDay(day) || !m_view->bounds.contains(day))
        return {};
    return day;
}

void CalendarGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QLocale locale = displayLocale();
    painter.setFont([&] {
        QFont f = font();
        f.setPixelSize(TextSize::footnote);
        return f;
    }());
    painter.setPen(Theme::secondaryText());
    for (int column = 0; column < 7; ++column) {
        // The names come from the dates of the first row, so they match whichever weekday the page
        // starts on.
        const QDate day = m_view->page.cell(0, column);
        const QRect cell(column * width() / 7, 0, (column + 1) * width() / 7 - column * width() / 7, kHeaderHeight);
        painter.drawText(cell, Qt::AlignCenter, locale.dayName(day.dayOfWeek(), QLocale::ShortFormat));
    }

    // The clip is set before the shift, so it stays in place while the rows slide under the finger
    // or mouse, and dragged cells never cover the weekday names.
    painter.setClipRect(QRect(0, kHeaderHeight, width(), height() - kHeaderHeight));
    painter.translate(m_dragOffset, 0);
    QFont dayFont = font();
    dayFont.setPixelSize(TextSize::body);
    painter.setFont(dayFont);
    for (int row = 0; row < m_view->page.rows; ++row) {
        // Painted before the row's days, so that circles and numbers lie on top of the band.
        paintRangeBand(painter, row);
        for (int column = 0; column < 7; ++column) {
            const QDate day = m_view->page.cell(row, column);
            if (!hidesDay(day))
                paintDay(painter, day, cellRect(day));
        }
    }
}

void CalendarGrid::paintRangeBand(QPainter &painter, int row) const
{
    const QDate start = m_view->rangeStart;
    const QDate end = m_view->rangeEnd;
    // A range that lacks an end or covers a single day has no band; its circles alone show it.
    if (!start.isValid() || !end.isValid() || end <= start)
        return;
    QDate first, last;
    for (int column = 0; column < 7; ++column) {
        const QDate day = m_view->page.cell(row, column);
        // Narrows the band to the visible days of this row that lie in the range, since a range
        // may start, end or pass through here.
        if (day < start || day > end || hidesDay(day))
            continue;
        if (!first.isValid())
            first = day;
        last = day;
    }
    if (!first.isValid())
        return;
    const QRect firstCell = cellRect(first);
    const QRect lastCell = cellRect(last);
    const QRect circle = circleRect(firstCell);
    // At the range's own ends the band stops in the middle of the circle, which hides the edge; on
    // rows where the range goes on, it reaches the cell's border. The + 1 is there because
    // QRect::right() is the last pixel inside the rectangle.
    const int left = first == start ? firstCell.center().x() : firstCell.left();
    const int right = last == end ? lastCell.center().x() : lastCell.right() + 1;
    painter.fillRect(QRect(left, circle.top(), right - left, circle.height()), Theme::selection());
}

void CalendarGrid::paintDay(QPainter &painter, QDate day, const QRect &cell) const
{
    const bool enabled = m_view->bounds.contains(day);
    const bool rangeEnd = enabled && (day == m_view->rangeStart || day == m_view->rangeEnd);
    const bool selected = enabled && m_view->isSelected && m_view->isSelected(day);
    const bool today = day == m_view->today;
    const QRect circle = circleRect(cell);

    QColor fill;
    if (rangeEnd || selected)
        fill = Theme::brand();
    else if (today && enabled)
        fill = Theme::selection();
    if (fill.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circle);
    }
    if (day == m_view->cursor && hasFocus() && m_keyboardInUse) {
        painter.setPen(QPen(Theme::accent(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(-2, -2, 2, 2));
    }

    painter.setPen(!enabled ? Theme::disabledText() : fill.isValid() ? Theme::onAccent() : Theme::text());
    painter.drawText(circle, Qt::AlignCenter, QString::number(day.day()));

    // Seven events still show four markers. A view without a counter shows none.
    const int markers = m_view->eventCount ? std::clamp(m_view->eventCount(day), 0, kMaxMarkers) : 0;
    if (markers == 0)
        return;
    // Four markers take 4 * 6 + 3 * 2 = 30 pixels, one gap fewer than there are markers.
    const int total = markers * kMarkerSize + (markers - 1) * kMarkerGap;
    int x = cell.center().x() - total / 2;
    const int y = circle.bottom() + 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::text());
    for (int i = 0; i < markers; ++i, x += kMarkerSize + kMarkerGap)
        painter.drawEllipse(QRect(x, y, kMarkerSize, kMarkerSize));
}

// Leaves m_longPressFired alone, which the next left press clears. The caller must repaint if the
// rows were shifted.
void CalendarGrid::resetPress()
{
    m_longPress.stop();
    m_pressed = false;
    m_swiping = false;
    m_dragOffset = 0;
    m_pressDay = QDate();
}

void CalendarGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_keyboardInUse = false;
    if (event->button() == Qt::RightButton) {
        // Desktop users press and hold less readily than touch users: the secondary button is the
        // same as a long press.
        if (const QDate day = dayAt(pos); day.isValid())
            emit longPressed(day);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    resetPress();
    m_pressed = true;
    m_longPressFired = false;
    m_pressPos = pos;
    m_pressDay = dayAt(pos);
    if (m_pressDay.isValid())
        m_longPress.start();
}

void CalendarGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPoint delta = event->position().toPoint() - m_pressPos;
    // A swipe has to pass the platform's drag distance and be more sideways than upright, so a
    // slightly shaky click stays a tap. Once begun, it remains a swipe until the release.
    if (!m_swiping && std::abs(delta.x()) > QApplication::startDragDistance()
        && std::abs(delta.x()) > std::abs(delta.y())) {
        m_swiping = true;
        m_longPress.stop();
    }
    if (m_swiping) {
        m_dragOffset = delta.x();
        update();
    }
}

void CalendarGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    const QPoint pos = event->position().toPoint();
    const int dx = pos.x() - m_pressPos.x();
    // Copied because resetPress() clears them. Resetting before the signals means a handler finds
    // the grid already at rest.
    const bool swiping = m_swiping;
    const bool longPressFired = m_longPressFired;
    const QDate pressDay = m_pressDay;
    resetPress();
    update();
    if (swiping) {
        // A drag must cover an eighth of the width, and at least 40 pixels: 45 at a width of 364.
        // Dragging left brings the next page. A shorter drag slides back and is no tap either.
        if (std::abs(dx) >= std::max(40, width() / 8))
            emit swiped(dx < 0 ? 1 : -1);
        return;
    }
    // Moving to another day before letting go cancels the tap.
    if (!longPressFired && pressDay.isValid() && dayAt(pos) == pressDay)
        emit tapped(pressDay);
}

void CalendarGrid::wheelEvent(QWheelEvent *event)
{
    // A sideways swipe on a touchpad arrives as horizontal wheel turns; vertical ones scroll the page.
    const QPoint angle = event->angleDelta();
    if (std::abs(angle.x()) <= std::abs(angle.y())) {
        event->ignore();
        return;
    }
    m_wheelX += angle.x();
    // Touchpads send many small turns, so they are summed until they equal one notch of an
    // ordinary wheel, 120 in Qt's units. Starting again from zero then gives one page per notch.
    if (std::abs(m_wheelX) >= 120) {
        emit swiped(m_wheelX < 0 ? 1 : -1);
        m_wheelX = 0;
    }
    event->accept();
}

void CalendarGrid::keyPressEvent(QKeyEvent *event)
{
    const QDate cursor = m_view->cursor;
    // Any key brings the cursor ring back; a mouse press hides it.
    m_keyboardInUse = true;
    switch (event->key()) {
    case Qt::Key_Left:
        emit cursorMoveRequested(cursor.addDays(-1));
        break;
    case Qt::Key_Right:
        emit cursorMoveRequested(cursor.addDays(1));
        break;
    case Qt::Key_Up:
        emit cursorMoveRequested(cursor.addDays(-7));
        break;
    case Qt::Key_Down:
        emit cursorMoveRequested(cursor.addDays(7));
        break;
    case Qt::Key_PageUp:
        emit pageRequested(-1);
        break;
    case Qt::Key_PageDown:
        emit pageRequested(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() & Qt::ShiftModifier)
            emit longPressed(cursor);
        else
            emit tapped(cursor);
        break;
    case Qt::Key_Menu:
        emit longPressed(cursor);
        break;
    default:
        // The base class leaves unknown keys unaccepted, so they can reach the parent; returning
        // here skips the accept() below.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CalendarGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Focus gained by a click leaves the flag as it was, so the ring does not appear for mouse
    // users.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        m_keyboardInUse = true;
    update();
}

void CalendarGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
