/*
 * Shows a biller calendar with the list of bills for the chosen day or range under it, and opens a
 * bill's payment details from that list. The fetched entries become an event table. Selections in
 * the month widget come back as signals, update the day, range, format and focus kept in this
 * class, and are pushed to the widget again by redraw(). The list follows a separate path:
 * setSelectedEvents() stores the events and emits a signal that refills it. The fetch area has to
 * exist before the constructor can attach the fetch to it.
 */
#include "calendar/calendar_bills.h"

#include "calendar/calendar_export.h"
#include "calendar/month_calendar.h"
#include "calendar/outlined_list.h"
#include "core/due_status.h"
#include "core/failure_words.h"
#include "core/readable.h"
#include "core/record_reader.h"
#include "core/reply_reading.h"
#include "core/service_client.h"
#include "destinations.h"
#include "models/billers.h"
#include "shell/main_screen_frame.h"
#include "toolkit/action_feedback.h"
#include "toolkit/app_style.h"
#include "toolkit/buttons.h"
#include "toolkit/dialogs.h"
#include "toolkit/due_words.h"
#include "toolkit/fetch_area.h"
#include "toolkit/navigator.h"
#include "toolkit/page_scroll.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/top_rounded_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QWidget *headerStrip()
{
    auto *strip = new TopRoundedPanel(Colour::brand, 18);
    strip->setObjectName(QStringLiteral("headerStrip"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(20, 14, 20, 14);
    row->addWidget(styledLabel(QObject::tr("Bills Calendar"), TextSize::largeTitle, QFont::Bold, Colour::onAccent));
    row->addStretch(1);
    row->addWidget(styledLabel(QObject::tr("View Due Dates"), TextSize::body, QFont::Bold, Colour::onAccent));
    return strip;
}

// The biller of the profile that a bill on the calendar stands for: of those of its name, the one
// due on its day, else the first.
std::optional<BillerRecord> billerOf(const QList<BillerRecord> &profile, const Event &event)
{
    // With two billers named Water, due on the 5th and the 20th, an event of the 20th skips the
    // first and returns the second, while an event of the 12th matches neither day and gets the
    // one due on the 5th. Names are compared exactly; if none is equal the result is empty, and
    // the caller must handle that.
    std::optional<BillerRecord> named;
    for (const BillerRecord &biller : profile) {
        if (biller.biller_name != event.title())
            continue;
        if (biller.dueDate() == event.due())
            return biller;
        if (!named)
            named = biller;
    }
    return named;
}

} // namespace

CalendarBills::CalendarBills(ServiceClient *client, QWidget *parent) : QWidget(parent), m_client(client)
{
    setObjectName(QStringLiteral("CalendarBills"));
    m_focusedDay = initialFocusedDay(QDateTime::currentDateTime());
    // The first build of the calendar area lists the bills of the selected day, so it starts out
    // equal to the focused day.
    m_selectedDay = m_focusedDay;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // buildBody() creates m_area, so the frame must be built before the calls on m_area below.
    layout->addWidget(new MainScreenFrame(client, QStringLiteral("calendar"), buildBody()));

    // Due dates change on the pages opened from here (a biller's details, a payment): Back shows
    // them as they are now.
    m_area->fetchAgainWhenUncovered();
    m_area->follow([this] { return getCalendarData(); },
                   [this](const QList<DueDay> &entries) { return buildCalendarArea(entries); });
}

// Returns a task that is still open; the handler completes it once on each of its paths, through
// its own copy of the handle. A new return path in the handler must also call fail() or succeed(),
// or the fetch never ends.
Task<QList<DueDay>> CalendarBills::getCalendarData()
{
    using Entries = QList<DueDay>;
    Task<Entries> result;
    m_client->get(QStringLiteral("get-biller-calendar/"), TokenRule::Stored)
        .onFinished(this, [result](const AsyncResult<ServiceReply> &answer) {
            const AsyncResult<ServiceReply> reply = shownAnswer(answer);
            if (reply.isFailed()) {
                qCDebug(lcCalendar) << "calendar not loaded:" << reply.error();
                result.fail(reply.error());
                return;
            }
            // An answer that arrived but is not ok counts as a calendar without entries, so the
            // month is still drawn. Only a failed request or an unreadable body fails the task.
            if (!reply.value().ok()) {
                result.succeed({});
                return;
            }
            const AsyncResult<Entries> entries = readCalendarEntries(reply.value().body);
            if (entries.isFailed()) {
                qCDebug(lcCalendar) << "calendar answer not readable:" << entries.error();
                result.fail(entries.error());
                return;
            }
            result.succeed(entries.value());
        });
    return result;
}

// Every change of the listed bills goes through here. The events are stored before the signal
// because the slot that fills the list reads m_selectedEvents, as does the handler of an activated
// row.
void CalendarBills::setSelectedEvents(QList<Event> events)
{
    m_selectedEvents = std::move(events);
    emit selectedEventsChanged();
}

QWidget *CalendarBills::buildBody()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("calendarBody"));
    setGround(page, Colour::ground);

    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("calendarPanel"));
    setGround(panel, Colour::surface);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(16, 14, 16, 12);
    panelLayout->setSpacing(10);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(styledLabel(tr("My Bills Calendar"), TextSize::title, QFont::Bold, Colour::text));
    titleRow->addStretch(1);
    QPushButton *exportButton = linkButton(tr("Export to calendar..."), Colour::link);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setToolTip(tr("Save your due dates as an iCalendar file for your own calendar"));
    CalendarExport::attach(exportButton, m_client);
    titleRow->addWidget(exportButton);
    panelLayout->addLayout(titleRow);
    m_area = new FetchArea(tr("Unable to load calendar! Try Again!"), FetchArea::SpinnerPlace::Top);
    m_area->setObjectName(QStringLiteral("calendarArea"));
    panelLayout->addWidget(m_area, 1);

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 0);
    column->setSpacing(0);
    column->addWidget(headerStrip());
    column->addWidget(panel, 1);

    QScrollArea *scroll = pageScrollArea(page);
    scroll->setObjectName(QStringLiteral("calendarScroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

// Turns one fetched answer into a fresh month widget and list. The selection, format and focused
// day live in this class rather than in the widgets, so a rebuilt calendar gets them back from
// redraw().
QWidget *CalendarBills::buildCalendarArea(const QList<DueDay> &entries)
{
    // The answer never changes while the screen lives, so the table is built once for all redraws.
    m_events = buildEventTable(entries);

    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_calendar = new MonthCalendar;
    m_calendar->setObjectName(QStringLiteral("billsCalendar"));
    m_calendar->setBounds(calendarFirstDay().date(), calendarLastDay().date());
    // The month widget works with plain dates and this class with UTC midnights: each callback
    // converts on the way in, and redraw() converts back with date().
    m_calendar->setSelectedDayPredicate([this](QDate day) { return isSameDay(m_selectedDay, utcMidnight(day)); });
    m_calendar->setEventCounter([this](QDate day) { return static_cast<int>(eventsOn(utcMidnight(day)).size()); });
    connect(m_calendar, &MonthCalendar::daySelected, this,
            [this](QDate selected, QDate focused) { selectDay(utcMidnight(selected), utcMidnight(focused)); });
    connect(m_calendar, &MonthCalendar::rangeSelected, this, [this](QDate start, QDate end, QDate focused) {
        // An open end of the range becomes a null QDateTime, which selectRange() recognises with
        // isValid().
        selectRange(start.isValid() ? utcMidnight(start) : QDateTime(), end.isValid() ? utcMidnight(end) : QDateTime(),
                    utcMidnight(focused));
    });
    connect(m_calendar, &MonthCalendar::formatChanged, this, &CalendarBills::onFormatChanged);
    connect(m_calendar, &MonthCalendar::pageChanged, this,
            [this](QDate focused) { onPageChanged(utcMidnight(focused)); });
    layout->addWidget(m_calendar);

    auto *list = new OutlinedList(Colour::link);
    list->setObjectName(QStringLiteral("shownEvents"));
    list->setAccessibleName(tr("Bills due"));
    list->setMinimumHeight(60);
    list->setRowsOpen(tr("Opens the payment details"));
    connect(list, &OutlinedList::rowActivated, this, [this](int row) {
        // Row numbers are positions in m_selectedEvents, since the texts are filled from it in
        // order; sorting or filtering only the list would open the wrong bill.
        if (row < m_selectedEvents.size())
            openPaymentDetails(m_selectedEvents.at(row));
    });
    layout->addWidget(list, 1);
    connect(this, &CalendarBills::selectedEventsChanged, list, [this, list] {
        QStringList texts;
        QStringList dueWords;
        QList<Colour> dueColours;
        const QDate today = QDate::currentDate();
        for (const Event &event : m_selectedEvents) {
            texts.append(event.toString());
            const DueStatus status = DueStatus::of(event.due(), today);
            // A range lists the bills of many days, so each says its day.
            dueWords.append(event.due().isValid()
                                ? status.words + QStringLiteral(" \u00b7 ") + readableDate(event.due())
                                : QString());
            // Texts, notes and colours are matched by position, so an event without a valid date
            // still adds an empty note and a colour.
            dueColours.append(dueColour(status.tone));
        }
        list->setTexts(texts);
        list->setNotes(dueWords, dueColours);
    });

    // The list is filled by the signal connected above, so the events are set only after that
    // connection exists.
    redraw();
    setSelectedEvents(eventsOn(m_selectedDay));
    return area;
}

void CalendarBills::redraw()
{
    if (!m_calendar)
        return;
    m_calendar->setFormat(m_format);
    m_calendar->setFocusedDay(m_focusedDay.date());
    m_calendar->setRangeSelectionMode(m_rangeSelectionMode);
    // A null QDateTime gives a null QDate, so after selectDay() this clears the range shown.
    m_calendar->setRange(m_rangeStart.date(), m_rangeEnd.date());
}

QList<Event> CalendarBills::eventsOn(const QDateTime &day) const
{
    return eventsForDay(m_events, day);
}

QList<Event> CalendarBills::eventsBetween(const QDateTime &start, const QDateTime &end) const
{
    return eventsForRange(m_events, start, end);
}

// A single day and a range exclude each other: this clears both range ends, and selectRange()
// clears the day.
void CalendarBills::selectDay(const QDateTime &selectedDay, const QDateTime &focusedDay)
{
    if (isSameDay(selectedDay, m_selectedDay))
        return;
    m_selectedDay = selectedDay;
    m_focusedDay = focusedDay;
    m_rangeStart = QDateTime();
    m_rangeEnd = QDateTime();
    m_rangeSelectionMode = RangeSelectionMode::ToggledOff;
    redraw();
    setSelectedEvents(eventsOn(selectedDay));
}

void CalendarBills::selectRange(const QDateTime &start, const QDateTime &end, const QDateTime &focusedDay)
{
    m_selectedDay = QDateTime();
    m_focusedDay = focusedDay;
    m_rangeStart = start;
    m_rangeEnd = end;
    m_rangeSelectionMode = RangeSelectionMode::ToggledOn;
    redraw();
    // While only one end is known, the list shows that day's bills. With neither, it keeps the
    // events it had.
    if (start.isValid() && end.isValid())
        setSelectedEvents(eventsBetween(start, end));
    else if (start.isValid())
        setSelectedEvents(eventsOn(start));
    else if (end.isValid())
        setSelectedEvents(eventsOn(end));
}

void CalendarBills::onFormatChanged(CalendarFormat format)
{
    // Stops a repeated signal for the current format from starting another redraw.
    if (format == m_format)
        return;
    m_format = format;
    redraw();
}

void CalendarBills::onPageChanged(const QDateTime &focusedDay)
{
    // Only remembered, without a redraw, because the widget reports a page it is already on. If it
    // were not stored, the next redraw() would send the calendar back to the earlier month.
    m_focusedDay = focusedDay;
}

// An event carries no biller record, so the profile is requested and searched before the details
// page can be opened.
void CalendarBills::openPaymentDetails(const Event &event)
{
    // Activating rows again while the profile is on its way is ignored, so one page is pushed
    // rather than several.
    if (m_opening)
        return;
    m_opening = true;
    QPointer<ModalLayer> waiting = Dialogs::showProgress(this, tr("Opening %1...").arg(event.title()));
    getBillerProfile(m_client).onFinished(this, [this, event, waiting](const AsyncResult<QList<BillerRecord>> &answer) {
        // Released before any of the returns below, so a failure leaves the rows usable for
        // another try.
        m_opening = false;
        // The guarded pointer turns null if the progress layer was destroyed before the answer
        // came.
        if (waiting) {
            waiting->hide();
            waiting->deleteLater();
        }
        const QString what = tr("Could not open the payment details of %1.").arg(event.title());
        if (answer.isFailed()) {
            ActionFeedback::showFailure(this, what, FailureWords::of(answer.error()));
            return;
        }
        const std::optional<BillerRecord> biller = billerOf(answer.value(), event);
        if (!biller) {
            ActionFeedback::showFailure(this, what, tr("It is no longer in your bill profile."));
            return;
        }
        if (Navigator *navigator = Navigator::of(this))
            navigator->push(
                Destinations::build(Destination::BillerDetails, m_client, DestinationDetails::ofBiller(*biller)));
    });
}
