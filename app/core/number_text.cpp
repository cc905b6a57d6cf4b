#include "number_text.h"

#include <charconv>
#include <cmath>

QString shortestDecimal(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Fixed notation without a precision gives the shortest digits that read back exactly.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> readDecimal(const QString &text)
{
    const QByteArray trimmed = text.trimmed().toLatin1();
    if (trimmed.isEmpty())
        return std::nullopt;
    const char *begin = trimmed.constData();
    const char *end = begin + trimmed.size();
    if (*begin == '+')
        ++begin; // a leading plus sign is still a plain number
    double value = 0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}
