#include "platform/calendar_file.h"

#include "core/atomic_save.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <libical/ical.h>
#include <memory>

namespace {

// How often a bill repeats, read from the editor's words: every `months` months. Nothing for
// words the editor never offers (or none).
std::optional<int> monthsBetween(const QString &frequency)
{
    const QString words = frequency.simplified();
    if (words.compare(QLatin1String("Monthly"), Qt::CaseInsensitive) == 0)
        return 1;
    static const QRegularExpression every(QStringLiteral("^Every (\\d+) Months$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto match = every.match(words);
    if (!match.hasMatch())
        return std::nullopt;
    const int months = match.captured(1).toInt();
    if (months == 2 || months == 3 || months == 4 || months == 6 || months == 12)
        return months;
    return std::nullopt;
}

struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype dateValue(QDate date)
{
    icaltimetype value = icaltime_null_date();
    value.year = date.year();
    value.month = date.month();
    value.day = date.day();
    value.is_date = 1;
    return value;
}

// Text values may hold line breaks (libical writes them as "\n") but no other control characters;
// libical would drop a carriage return, so every kind of line break becomes one line feed.
QByteArray textValue(const QString &text)
{
    QString cleaned = text;
    cleaned.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    cleaned.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != u'\n' && c != u'\t'; });
    return cleaned.toUtf8();
}

// Repeats every `months` months on the due date's day. A day past the 28th falls on the month's
// last day in shorter months (BYMONTHDAY=28,...,day;BYSETPOS=-1) instead of being skipped, as RFC
// 5545 would otherwise do with a bill due on the 31st; likewise a yearly bill due on 29 February
// falls on the 28th in other years.
icalrecurrencetype repeatRule(QDate due, int months)
{
    icalrecurrencetype rule;
    icalrecurrencetype_clear(&rule);
    rule.week_start = ICAL_MONDAY_WEEKDAY;
    const auto lastDayOrEarlier = [&rule](int day) {
        int i = 0;
        for (int d = 28; d <= day; ++d)
            rule.by_month_day[i++] = short(d);
        rule.by_month_day[i] = ICAL_RECURRENCE_ARRAY_MAX;
        rule.by_set_pos[0] = -1;
        rule.by_set_pos[1] = ICAL_RECURRENCE_ARRAY_MAX;
    };
    if (months == 12) {
        rule.freq = ICAL_YEARLY_RECURRENCE;
        if (due.month() == 2 && due.day() == 29) {
            rule.by_month[0] = 2;
            rule.by_month[1] = ICAL_RECURRENCE_ARRAY_MAX;
            lastDayOrEarlier(29);
        }
    } else {
        rule.freq = ICAL_MONTHLY_RECURRENCE;
        rule.interval = short(months);
        if (due.day() > 28)
            lastDayOrEarlier(due.day());
    }
    return rule;
}

QString alarmText(const QString &name, int days)
{
    if (days == 0)
        return QCoreApplication::translate("calendar_file", "%1 bill due today").arg(name);
    if (days == 1)
        return QCoreApplication::translate("calendar_file", "%1 bill due tomorrow").arg(name);
    return QCoreApplication::translate("calendar_file", "%1 bill due in %2 days").arg(name, QString::number(days));
}

icalcomponent *alarm(const QString &name, int daysAhead)
{
    icalcomponent *alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description(textValue(alarmText(name, daysAhead)).constData()));
    icaltriggertype trigger = icaltriggertype_from_int(0); // at the start: PT0S
    if (daysAhead > 0) {
        trigger.duration.is_neg = 1;
        trigger.duration.days = unsigned(daysAhead);
    }
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    return alarm;
}

icalcomponent *event(const CalendarDueDate &due, std::optional<int> alarmDaysAhead, const icaltimetype &stamp)
{
    icalcomponent *event = icalcomponent_new_vevent();
    const QByteArray uid =
        QByteArrayLiteral("biller-") + QByteArray::number(due.billerId) + QByteArrayLiteral("@orvotally");
    icalcomponent_add_property(event, icalproperty_new_uid(uid.constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(dateValue(due.dueDate)));
    icalcomponent_add_property(event, icalproperty_new_dtend(dateValue(due.dueDate.addDays(1))));
    icalcomponent_add_property(
        event,
        icalproperty_new_summary(
            textValue(QCoreApplication::translate("calendar_file", "%1 bill due").arg(due.billerName)).constData()));
    // A reminder, not an appointment: the day stays free.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (const auto months = monthsBetween(due.frequency))
        icalcomponent_add_property(event, icalproperty_new_rrule(repeatRule(due.dueDate, *months)));
    if (alarmDaysAhead)
        icalcomponent_add_component(event, alarm(due.billerName, *alarmDaysAhead));
    return event;
}

} // namespace

namespace CalendarFile {

Written write(const QList<CalendarDueDate> &dueDates, std::optional<int> alarmDaysAhead, const QDateTime &stamp)
{
    if (alarmDaysAhead)
        alarmDaysAhead = qMax(0, *alarmDaysAhead);
    const QDateTime when = stamp.isValid() ? stamp : QDateTime::currentDateTimeUtc();
    const icaltimetype stampValue =
        icaltime_from_timet_with_zone(time_t(when.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());

    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Orvotally//Orvotally Desktop//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));

    Written written;
    for (const CalendarDueDate &due : dueDates) {
        if (!due.dueDate.isValid())
            continue;
        icalcomponent_add_component(calendar.get(), event(due, alarmDaysAhead, stampValue));
        ++written.events;
    }

    char *text = icalcomponent_as_ical_string_r(calendar.get());
    written.bytes = QByteArray(text);
    icalmemory_free_buffer(text);
    return written;
}

AsyncResult<Unit> save(const QString &path, const QByteArray &bytes)
{
    return saveAtomically(path, bytes);
}

} // namespace CalendarFile
