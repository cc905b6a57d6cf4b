/*
 * Shows a month, two-week or week page with a header above a CalendarGrid that draws m_view. The
 * grid's signals arrive in act(), stepPage() and moveCursor(), which update the view, m_focused
 * and m_mode first and then report to the owner; the setters take the owner's state and emit
 * nothing. Changes to what is drawn end in refresh(), directly or through showPage(), which keeps
 * the header, the accessible text and the grid in step.
 */
#include "calendar/month_calendar.h"

#include "core/display_language.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QIcon chevronIcon(bool pointsLeft)
{
    QPixmap pixmap(48, 48);
    // With a ratio of 2 the 48 pixels are drawn on as 24 units, so the coordinates below fit the
    // 24 by 24 icon and stay sharp on dense screens.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::secondaryText(), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    const qreal tip = pointsLeft ? 8.5 : 15.5;
    const qreal back = pointsLeft ? 15.5 : 8.5;
    path.moveTo(back, 5);
    path.lineTo(tip, 12);
    path.lineTo(back, 19);
    painter.drawPath(path);
    return QIcon(pixmap);
}

QString pageNoun(CalendarFormat format)
{
    switch (format) {
    case CalendarFormat::Month:
        return QObject::tr("month");
    case CalendarFormat::TwoWeeks:
        return QObject::tr("two weeks");
    case CalendarFormat::Week:
        return QObject::tr("week");
    }
    return {};
}

} // namespace

MonthCalendar::MonthCalendar(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_view.bounds = {QDate(1900, 1, 1), QDate(2199, 12, 31)};
    m_view.today = QDate::currentDate();
    m_focused = m_view.today;
    m_view.cursor = m_focused;
    // The page must be ready before the grid is made, because the grid takes its row count, and so
    // its height, from m_view.
    m_view.page = pageAround(m_focused, m_view.format);

    m_title = new QLabel;
    m_title->setTextFormat(Qt::PlainText);
    m_title->setObjectName(QStringLiteral("calendarTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(TextSize::heading);
    m_title->setFont(titleFont);

    auto chevron = [this](bool left) {
        auto *button = new QToolButton;
        button->setIcon(chevronIcon(left));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QToolButton::clicked, this, [this, left] { stepPage(left ? -1 : 1); });
        return button;
    };
    m_previous = chevron(true);
    m_previous->setObjectName(QStringLiteral("previousPage"));
    m_next = chevron(false);
    m_next->setObjectName(QStringLiteral("nextPage"));

    m_formatButton = new QPushButton;
    m_formatButton->setObjectName(QStringLiteral("formatButton"));
    m_formatButton->setCursor(Qt::PointingHandCursor);
    // The click only proposes the next format. Nothing changes until the owner answers with
    // setFormat().
    connect(m_formatButton, &QPushButton::clicked, this, [this] { emit formatChanged(nextFormat(m_view.format)); });

    // The grid reads m_view through this pointer, so it sees a change at once but draws it only
    // after update().
    m_grid = new CalendarGrid(&m_view);
    m_grid->setObjectName(QStringLiteral("calendarDays"));
    m_grid->setAccessibleName(tr("Calendar days"));
    connect(m_grid, &CalendarGrid::tapped, this, [this](QDate day) { act(day, false); });
    connect(m_grid, &CalendarGrid::longPressed, this, [this](QDate day) { act(day, true); });
    connect(m_grid, &CalendarGrid::swiped, this, &MonthCalendar::stepPage);
    connect(m_grid, &CalendarGrid::pageRequested, this, &MonthCalendar::stepPage);
    connect(m_grid, &CalendarGrid::cursorMoveRequested, this, &MonthCalendar::moveCursor);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(4, 0, 4, 0);
    header->addWidget(m_previous);
    header->addWidget(m_title, 1, Qt::AlignCenter);
    header->addWidget(m_formatButton);
    header->addWidget(m_next);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(header);
    layout->addWidget(m_grid);
    // The header's widgets were created in another order than they are laid out; this makes Tab
    // follow the screen from left to right and then enter the days.
    setTabOrder(m_previous, m_formatButton);
    setTabOrder(m_formatButton, m_next);
    setTabOrder(m_next, m_grid);
    syncHeader();
}

CalendarFormat MonthCalendar::nextFormat(CalendarFormat format)
{
    switch (format) {
    case CalendarFormat::Month:
        return CalendarFormat::TwoWeeks;
    case CalendarFormat::TwoWeeks:
        return CalendarFormat::Week;
    case CalendarFormat::Week:
        return CalendarFormat::Month;
    }
    return CalendarFormat::Month;
}

QString MonthCalendar::formatName(CalendarFormat format)
{
    switch (format) {
    case CalendarFormat::Month:
        return tr("Month");
    case CalendarFormat::TwoWeeks:
        return tr("2 weeks");
    case CalendarFormat::Week:
        return tr("Week");
    }
    return {};
}

void MonthCalendar::setBounds(QDate first, QDate last)
{
    // Unusable bounds are ignored and the former ones stay in force.
    if (!first.isValid() || !last.isValid() || last < first)
        return;
    m_view.bounds = {first, last};
    const QDate focused = m_focused;
    // A null focus makes setFocusedDay() rebuild the page even when the day is already on it, and
    // clamp the day to the new bounds.
    m_focused = QDate();
    setFocusedDay(focused);
}

void MonthCalendar::setFocusedDay(QDate day)
{
    day = m_view.bounds.clamp(day);
    m_view.cursor = day;
    // A day on the page that is showing keeps the page where it is, so that tapping the second
    // week of a two-week page does not scroll it.
    if (!m_focused.isValid() || !m_view.page.standsFor(day))
        m_view.page = pageAround(day, m_view.format);
    m_focused = day;
    showPage(m_view.page);
}

void MonthCalendar::setFormat(CalendarFormat format)
{
    if (format == m_view.format)
        return;
    m_view.format = format;
    // The focused day stays and the page is laid out around it anew, so switching formats never
    // loses the user's place.
    showPage(pageAround(m_focused, format));
}

void MonthCalendar::setRange(QDate start, QDate end)
{
    m_view.rangeStart = start;
    m_view.rangeEnd = end;
    refresh();
}

void MonthCalendar::setRangeSelectionMode(RangeSelectionMode mode)
{
    // Needs no repaint, as the mode is not drawn. It only steers the next tap, which may replace
    // it.
    m_mode = mode;
}

void MonthCalendar::setSelectedDayPredicate(std::function<bool(QDate)> isSelected)
{
    // Called at each repaint and each header update, so whatever it captures must outlive its use
    // here. When its answers change, refresh() has to be called.
    m_view.isSelected = std::move(isSelected);
    refresh();
}

void MonthCalendar::setEventCounter(std::function<int(QDate)> count)
{
    m_view.eventCount = std::move(count);
    refresh();
}

void MonthCalendar::setToday(QDate today)
{
    m_view.today = today;
    refresh();
}

void MonthCalendar::refresh()
{
    syncHeader();
    m_grid->update();
}

void MonthCalendar::showPage(const CalendarPage &page)
{
    // Compared before the page is replaced. Another row count means another height, which the
    // layout learns only through updateGeometry(): five rows take 248 pixels, six take 292.
    const bool rowsChanged = page.rows != m_view.page.rows;
    m_view.page = page;
    if (rowsChanged)
        m_grid->updateGeometry();
    refresh();
}

void MonthCalendar::stepPage(int direction)
{
    // At the edge of the bounds there is no neighbour, and a swipe or Page key then does nothing.
    const std::optional<CalendarPage> next = neighbourPage(m_view.page, m_view.format, direction, m_view.bounds);
    if (!next)
        return;
    QDate wanted;
    if (m_view.format == CalendarFormat::Month) {
        const QDate first = next->firstDay;
        // Keeps the day number where the month has it: from 31 January the step leads to 28
        // February, or 29 in a leap year. The shortened day becomes the new focus, so a further
        // step asks for 28 March, not 31.
        wanted = QDate(first.year(), first.month(), std::min(m_focused.day(), first.daysInMonth()));
    } else {
        // Moves by whole weeks and so keeps the weekday: 14 days for a page of two rows.
        wanted = m_focused.addDays((direction < 0 ? -7 : 7) * next->rows);
    }
    m_focused = dayOnPage(wanted, *next, m_view.bounds);
    m_view.cursor = m_focused;
    showPage(*next);
    // Emitted last, so a handler that calls the setters meets a finished state.
    emit pageChanged(m_focused);
}

void MonthCalendar::moveCursor(QDate wanted)
{
    if (!m_view.bounds.contains(wanted))
        return;
    m_view.cursor = wanted;
    // Within the page only the cursor moves; the focused day stays and the owner is not told.
    if (m_view.page.standsFor(wanted)) {
        refresh();
        return;
    }
    const int direction = wanted < m_view.page.firstDay ? -1 : 1;
    CalendarPage page = m_view.page;
    // Walks page by page on a copy, which leaves m_view.page untouched until showPage() compares
    // the row counts.
    while (!page.standsFor(wanted)) {
        const std::optional<CalendarPage> next = neighbourPage(page, m_view.format, direction, m_view.bounds);
        if (!next)
            return;
        page = *next;
    }
    m_focused = wanted;
    showPage(page);
    emit pageChanged(m_focused);
}

void MonthCalendar::act(QDate day, bool longPress)
{
    // The keyboard sends the cursor's day without the filter of dayAt(), so the day is tested here
    // again.
    if (!m_view.bounds.contains(day) || (m_view.format == CalendarFormat::Month && !m_view.page.standsFor(day)))
        return;
    // The rules need the mode and range as they were before this tap, so they are asked before
    // anything is changed.
    const DayTap tap = longPress ? longPressDay(day, m_mode, m_view.rangeStart, m_view.rangeEnd)
                                 : tapDay(day, m_mode, m_view.rangeStart, m_view.rangeEnd);
    m_view.cursor = day;
    // Taken over even when there is nothing to report, since a tap can change the mode alone.
    m_mode = tap.mode;
    switch (tap.report) {
    case DayTap::Report::Nothing:
        refresh();
        return;
    case DayTap::Report::Day:
        // Choosing a single day drops the range, so the two are not shown together.
        m_view.rangeStart = QDate();
        m_view.rangeEnd = QDate();
        // The page is not rebuilt, so a tap never scrolls the calendar.
        m_focused = day;
        refresh();
        emit daySelected(day, day);
        return;
    case DayTap::Report::Range:
        m_view.rangeStart = tap.start;
        m_view.rangeEnd = tap.end;
        m_focused = day;
        refresh();
        emit rangeSelected(tap.start, tap.end, day);
        return;
    }
}

// The title follows the focused day, not the first day of the page: a week from 30 November to 6
// December reads December when the 2nd is focused.
void MonthCalendar::syncHeader()
{
    // The order of a month's and a day's parts is the language's: "December 2026", "diciembre de 2026".
    m_title->setText(displayLocale().toString(m_focused, tr("MMMM yyyy", "date format")));
    const CalendarFormat format = m_view.format;
    const QString noun = pageNoun(format);
    m_previous->setToolTip(tr("Previous %1").arg(noun));
    m_previous->setAccessibleName(m_previous->toolTip());
    m_next->setToolTip(tr("Next %1").arg(noun));
    m_next->setAccessibleName(m_next->toolTip());
    // The same test as in stepPage(), so a button is enabled exactly when its step would lead
    // somewhere.
    m_previous->setEnabled(neighbourPage(m_view.page, format, -1, m_view.bounds).has_value());
    m_next->setEnabled(neighbourPage(m_view.page, format, 1, m_view.bounds).has_value());
    // The button names the format it leads to, not the current one: on a month page it reads "2
    // weeks".
    m_formatButton->setText(formatName(nextFormat(format)));
    m_formatButton->setToolTip(tr("Show %1").arg(pageNoun(nextFormat(format))));

    // The days are drawn, not widgets: a screen reader hears the day under the keyboard instead.
    const QDate day = m_view.cursor;
    QStringList parts{displayLocale().toString(day, tr("dddd, MMMM d, yyyy", "date format"))};
    // This is the full count, where the grid stops at four markers. The parts add up to, for
    // example, "Monday, March 4, 2024, 2 events, today".
    if (const int events = m_view.eventCount ? m_view.eventCount(day) : 0; events > 0)
        parts << (events == 1 ? tr("1 event") : tr("%1 events").arg(events));
    if (day == m_view.today)
        parts << tr("today");
    if (m_view.isSelected && m_view.isSelected(day))
        parts << tr("selected");
    if (day == m_view.rangeStart || day == m_view.rangeEnd)
        parts << tr("range end");
    const QString description = parts.join(QStringLiteral(", "));
    // Refreshes often leave the text as it was; setting it only on a change spares the screen
    // reader needless notices.
    if (m_grid->accessibleDescription() != description)
        m_grid->setAccessibleDescription(description);
}
