#pragma once

#include <QColor>
#include <QIcon>

// Small line and solid icons drawn in code, sharp at every size, in one colour.
namespace Glyphs {

enum class Kind {
    Email,         // an envelope
    Lock,          // a padlock
    Eye,           // an open eye: the hidden text is shown
    EyeOff,        // a crossed-out eye: the text is hidden
    Error,         // a solid circle with an exclamation mark
    Close,         // a cross
    CheckCircle,   // a solid circle with a tick
    AccountCircle, // a solid circle with a head and shoulders
};

QIcon icon(Kind kind, const QColor &color);

} // namespace Glyphs
