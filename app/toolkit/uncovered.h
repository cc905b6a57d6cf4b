#pragma once

#include <QShowEvent>

// Whether `event` shows a widget again because the page over its route went (Back), rather than
// for the first time or as the window comes back from the task bar (a spontaneous show).
// `shownBefore` is the widget's own record of having been shown; this keeps it.
inline bool uncoveredAgain(const QShowEvent *event, bool &shownBefore)
{
    if (event->spontaneous())
        return false;
    const bool again = shownBefore;
    shownBefore = true;
    return again;
}
