/*
 * Drops nine invisible direction controls from a text, leaving its other characters alone.
 */
#include "core/service_text.h"

#include <algorithm>

namespace {

bool isBidiControl(QChar c)
{
    const char16_t u = c.unicode();
    // Plain marks such as U+200E lie outside both ranges.
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

} // namespace

QString withoutBidiControls(QString text)
{
    if (std::none_of(text.cbegin(), text.cend(), isBidiControl))
        return text;
    text.removeIf(isBidiControl);
    return text;
}
