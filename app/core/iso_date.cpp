#include "core/iso_date.h"

namespace {

// A date or date-time as written.
struct IsoMoment {
    QDate date;
    int seconds = 0;       // into the day: 0 for a date alone ("24:00" is the next day's 0)
    int offsetSeconds = 0; // east of UTC
};

// The number written in text[at, at + count), or -1 unless it is all ASCII digits.
int digitsAt(QStringView text, qsizetype at, qsizetype count)
{
    if (at < 0 || at + count > text.size())
        return -1;
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The time of day from `at`, just past the "T": "hh", "hh:mm", "hh:mm:ss" and a fraction of any
// length after "." or ","; "24:00" is the end of the day. Leaves `at` past it.
bool readTime(QStringView text, qsizetype &at, IsoMoment &moment)
{
    const qsizetype size = text.size();
    const int hour = digitsAt(text, at, 2);
    if (hour < 0)
        return false;
    at += 2;
    int minute = 0;
    int second = 0;
    bool fractionPastZero = false;
    if (at < size && text[at] == u':') {
        if ((minute = digitsAt(text, at + 1, 2)) < 0)
            return false;
        at += 3;
        if (at < size && text[at] == u':') {
            if ((second = digitsAt(text, at + 1, 2)) < 0)
                return false;
            at += 3;
            if (at < size && (text[at] == u'.' || text[at] == u',')) {
                // A fraction is cut, never rounded into the next second; past "24:00:00" it is zeros.
                const qsizetype first = ++at;
                for (; at < size && isDigit(text[at]); ++at)
                    fractionPastZero = fractionPastZero || text[at] != u'0';
                if (at == first)
                    return false;
            }
        }
    }
    if (hour == 24 && minute == 0 && second == 0 && !fractionPastZero) {
        moment.date = moment.date.addDays(1);
        return true;
    }
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    moment.seconds = hour * 3600 + minute * 60 + second;
    return true;
}

// What follows the time, from `at` to the end: nothing (local time), or a zone, a blank before it
// allowed: "Z" or "z", "+hh", "+hhmm" or "+hh:mm" (or "-"), up to 23:59.
bool readZone(QStringView text, qsizetype at, IsoMoment &moment)
{
    const qsizetype size = text.size();
    if (at < size && text[at] == u' ')
        ++at;
    if (at == size)
        return true;
    const char16_t sign = text[at].unicode();
    if (sign == u'Z' || sign == u'z')
        return at + 1 == size;
    if (sign != u'+' && sign != u'-')
        return false;
    const int hours = digitsAt(text, at + 1, 2);
    if (hours < 0 || hours > 23)
        return false;
    at += 3;
    int minutes = 0;
    if (at < size) {
        if (text[at] == u':')
            ++at;
        minutes = digitsAt(text, at, 2);
        if (minutes < 0 || minutes > 59 || at + 2 != size)
            return false;
    }
    moment.offsetSeconds = (sign == u'+' ? 1 : -1) * (hours * 3600 + minutes * 60);
    return true;
}

// Read by hand rather than with a pattern or Qt's general parser: a long payment history or
// calendar holds many thousands of dates, and Qt's parser is laxer than ISO 8601 ("2023/04/30",
// "+5", anything after the tenth character of a date).
bool readIso(QStringView text, IsoMoment &moment)
{
    if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
        text = text.trimmed();
    const qsizetype size = text.size();
    if (size < 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    const int year = digitsAt(text, 0, 4);
    moment.date = QDate(year, digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    if (year < 1 || !moment.date.isValid())
        return false;
    if (size == 10)
        return true;
    if (text[10] != u'T' && text[10] != u't' && text[10] != u' ')
        return false;
    qsizetype at = 11;
    return readTime(text, at, moment) && readZone(text, at, moment);
}

} // namespace

std::optional<QDate> isoDay(QStringView text)
{
    IsoMoment moment;
    if (!readIso(text, moment))
        return std::nullopt;
    // Offsets stay within a day, so the UTC moment is at most one day either side.
    const int utcSeconds = moment.seconds - moment.offsetSeconds;
    const int shift = utcSeconds < 0 ? -1 : utcSeconds >= 24 * 3600 ? 1 : 0;
    return QDate::fromJulianDay(moment.date.toJulianDay() + shift);
}

QString isoDayText(QDate day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}
