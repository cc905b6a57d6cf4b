#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QIcon>
#include <QWidget>

class QPainter;
class QRawFont;

// The Material Design icons, drawn from the glyphs of their font (read from its file the first
// time an icon is painted), so they stay sharp at any size and take any colour. Without the font
// an icon is left blank: the control it is on keeps its text and accessible name.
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

// Drawn in the colour of `role` in the scheme in use whenever it is drawn, so it follows a change
// of scheme wherever it is shown (IconLabel shows one on its own).
QIcon icon(Kind kind, Colour role);
// The icon filling the square in the middle of `box`.
void paint(QPainter *painter, Kind kind, const QColor &color, const QRectF &box);
// The glyph of `codepoint` in `font` the same way; nothing when the font is not loaded or has no
// such glyph.
void paintGlyph(QPainter *painter, const QRawFont &font, char32_t codepoint, const QColor &color, const QRectF &box);

} // namespace Icons

// An icon shown on its own, `side` pixels square in the middle of the widget, drawn in the colour
// of `role` whenever it is painted.
class IconLabel : public QWidget {
public:
    IconLabel(Icons::Kind kind, Colour role, int side, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {m_side, m_side}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icons::Kind m_kind;
    Colour m_role;
    int m_side;
};
