#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

// Every colour the screens draw with, named for its role (theme_colours.def lists them with their
// value in each scheme). A widget names the role it wants (Colour::text) and reads its value when
// it paints (Theme::text()), takes it from the application palette, or is given it by the
// application style sheet (app_style.h): so a change of scheme reaches it without its doing anything.
enum class Colour {
#define THEME_COLOUR(name, light, dark) name,
#include "toolkit/theme_colours.def"
#undef THEME_COLOUR
};

// How many roles there are.
inline constexpr int kColourRoles = 0
#define THEME_COLOUR(name, light, dark) +1
#include "toolkit/theme_colours.def"
#undef THEME_COLOUR
    ;

namespace Theme {

enum class Scheme { Light, Dark };

// The value of `role` in `scheme`, and in the scheme in use.
QColor colour(Colour role, Scheme scheme);
QColor colour(Colour role);
// The role's name as the style sheets write it ("text" for Colour::text).
QString colourName(Colour role);
// The scheme in use: Light until use() says otherwise.
Scheme scheme();
// Puts the values of `scheme` in use; applyColourScheme() (app_style.h) calls it and brings the
// application up to it.
void use(Scheme scheme);

// The value of each role in the scheme in use, for painting: Theme::text().
#define THEME_COLOUR(name, light, dark)                                                                                \
    inline QColor name()                                                                                               \
    {                                                                                                                  \
        return colour(Colour::name);                                                                                   \
    }
#include "toolkit/theme_colours.def"
#undef THEME_COLOUR

// The gap between a heading and its cards and between two cards: roomier in a tall window.
inline int sectionSpacing(int windowHeight)
{
    return windowHeight >= 745 ? 20 : 15;
}

} // namespace Theme

// The sizes of text, in pixels, from the smallest up. Widgets take them in code
// (pixelFont(TextSize::body)) or in a style sheet ("font-size: @body").
namespace TextSize {

inline constexpr int micro = 10;      // the smallest print: names under logos, labels on the card picture
inline constexpr int tiny = 11;       // counts on badges, names in the catalogue
inline constexpr int caption = 12;    // messages under fields, counters
inline constexpr int footnote = 13;   // warnings, the reason under a failure, weekday names
inline constexpr int subhead = 14;    // secondary lines, links, the snack bar
inline constexpr int body = 15;       // text, fields and most buttons
inline constexpr int callout = 16;    // action buttons, subtitles
inline constexpr int heading = 17;    // the heading of a card or popup
inline constexpr int title = 18;      // the title of a section or dialog
inline constexpr int pageTitle = 20;  // the title in a page's header strip
inline constexpr int largeTitle = 22; // the title of a main screen's header
inline constexpr int display = 25;    // the introduction's headline
inline constexpr int figure = 26;     // the large value of an info card

} // namespace TextSize

// A style sheet with the theme's values put in: "@name" becomes the colour of Colour::name in use
// ("#212121", or "rgba(0, 0, 0, 138)" for a colour the ground shows through) or the size
// TextSize::name ("15px"). A name the theme does not know stops a debug build.
QString themed(QStringView sheet);

// What "@name" stands for in a style sheet, or nothing when the theme has no such value.
std::optional<QString> themeToken(QStringView name);

// A colour as a style sheet writes it, for a colour handed over at run time.
QString cssColor(const QColor &color);

// The colours of the papers the client saves and prints (receipts, statements): ink on white
// paper whatever the window's scheme.
namespace PaperColour {

inline const QColor ink{33, 33, 33};
inline const QColor inkSoft{97, 97, 97};
inline const QColor rule{189, 189, 189};

} // namespace PaperColour
