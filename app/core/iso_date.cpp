/*
 * Turns an ISO date text into a QDateTime in two ways: a quick path for plain dates and a regular
 * expression for the rest. Both check the calendar date, and texts without a zone end in
 * localDateTime(), while those with one are converted to UTC.
 */
#include "core/iso_date.h"

#include <QRegularExpression>

namespace {

// A local time that the clock skipped (a daylight-saving change) has no QDateTime; a wall clock
// reads it an hour later, and failing that the day itself is what matters.
QDateTime localDateTime(QDate date, QTime time)
{
    QDateTime local(date, time, Qt::LocalTime);
    if (local.isValid())
        return local;
    const QTime later = time.addSecs(3600);
    // addSecs() wraps at midnight: 23:30 becomes 00:30, which would be the wrong end of the same
    // day.
    if (later > time) {
        local = QDateTime(date, later, Qt::LocalTime);
        if (local.isValid())
            return local;
    }
    return QDateTime(date, QTime(12, 0), Qt::LocalTime);
}

} // namespace

std::optional<QDateTime> parseIsoDateTime(const QString &text)
{
    // Plain "yyyy-MM-dd", what the service sends, skips the pattern: a calendar answer holds
    // thousands of them.
    if (text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
        bool digits = true;
        // toInt() also accepts a sign, so without this check "2023-+4-30" would pass as a date in
        // April.
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
            digits = digits && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
        if (!digits)
            return std::nullopt;
        const QDate date(QStringView(text).left(4).toInt(), QStringView(text).mid(5, 2).toInt(),
                         QStringView(text).mid(8, 2).toInt());
        if (!date.isValid())
            return std::nullopt;
        return localDateTime(date, QTime(0, 0));
    }

    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"
                                                           "(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,9}))?)?"
                                                           "\\s?(Z|z|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;

    QTime time(0, 0);
    if (match.hasCaptured(4)) {
        // The fraction is cut or padded to three digits: "5" gives 500 ms, "123456" gives 123.
        const int millis =
            match.hasCaptured(7) ? match.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt() : 0;
        time = QTime(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.hasCaptured(6) ? match.captured(6).toInt() : 0, millis);
        if (!time.isValid())
            return std::nullopt;
    }

    const QString zone = match.captured(8);
    if (zone.isEmpty())
        return localDateTime(date, time);
    if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0)
        return QDateTime(date, time, Qt::UTC);

    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    // Without the colon, "+05:30" and "+0530" both give "0530"; "+05" leaves two digits and zero
    // minutes.
    const QString digits = zone.mid(1).remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    const int offsetSeconds = sign * (hours * 3600 + minutes * 60);
    // The offset is subtracted to reach UTC: 23:00 at -05:00 has an offset of -18000 seconds, so
    // it becomes 04:00 the next day.
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}
