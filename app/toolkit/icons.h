#pragma once

#include "toolkit/theme_follow.h"

#include <QColor>
#include <QIcon>

class QPainter;

// Icons drawn in code, so they stay sharp at any size and take any colour. Each is drawn on a
// 24 x 24 grid scaled to the box it is given.
namespace Icons {

enum class Kind {
    Menu,
    Mail,
    Bell,
    Account,
    Pencil,
    QuestionAnswer,
    AppSettings,
    ContactPhone,
    Logout,
    Bank,
    CreditCard,
    Add,
    Phone,
    ArrowBack,
    Check,
    AlarmClock,
    Launch,
    Calendar,    // a calendar page
    Delete,      // a bin
    Search,      // a magnifying glass
    DropDown,    // a solid downward triangle
    Lock,        // a padlock
    Eye,         // an open eye: hidden text is shown
    EyeOff,      // a crossed-out eye: the text is hidden
    Error,       // a solid circle with an exclamation mark
    Close,       // a cross
    CheckCircle, // a solid circle with a tick
    Wallet,
    Info, // an "i" in a ring
};

// Drawn in `color` as it is when drawn: a colour of the theme follows a change of scheme.
QIcon icon(Kind kind, const ThemedColour &color);
void paint(QPainter *painter, Kind kind, const QColor &color, const QRectF &box);

} // namespace Icons
