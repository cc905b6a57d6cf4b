#pragma once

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
    Calendar, // a calendar page
    Delete,   // a bin
    Search,   // a magnifying glass
    DropDown, // a solid downward triangle
};

QIcon icon(Kind kind, const QColor &color);
void paint(QPainter *painter, Kind kind, const QColor &color, const QRectF &box);

} // namespace Icons
