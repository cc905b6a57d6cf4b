#pragma once

#include <QColor>
#include <QIcon>

// The small icons of the biller screens, drawn in code so they take any colour and stay sharp.
namespace ActionIcons {

enum class Kind {
    Calendar, // a calendar page
    Add,      // a plus
    Delete,   // a bin
    Search,   // a magnifying glass
    DropDown, // a solid downward triangle
};

QIcon icon(Kind kind, const QColor &color);

} // namespace ActionIcons
