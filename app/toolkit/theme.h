#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <optional>

// The colours of one colour scheme: every colour the screens draw with, named for what it is used
// for (the names and their uses are listed in theme_colours.def).
struct ThemeColours {
#define THEME_COLOUR(name) QColor name;
#include "toolkit/theme_colours.def"
#undef THEME_COLOUR
};

// A screen never writes a colour of its own: it takes one from here, in code (Theme::ink) or in a
// style sheet ("@ink", see themed() below). Theme::ink is the colour of the scheme in use; read it
// when drawing or building, and hand it on as it is (a reference) where a widget should follow a
// change of scheme (see theme_follow.h). A new colour goes into theme_colours.def and gets a value
// in each scheme (theme_schemes.cpp).
namespace Theme {

enum class Scheme { Light, Dark };

// The colours in use; changed only by use().
extern ThemeColours current;

#define THEME_COLOUR(name) inline const QColor &name = current.name;
#include "toolkit/theme_colours.def"
#undef THEME_COLOUR

// The values of a scheme.
const ThemeColours &colours(Scheme scheme);
// The scheme in use: Light until use() says otherwise.
Scheme scheme();
// Puts the colours of `scheme` in use. The widgets that follow the theme take them up at once
// when applyColourScheme() (theme_follow.h) calls this; the rest read them when they next draw or are built.
void use(Scheme scheme);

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

// A style sheet with the theme's values put in: "@name" becomes the colour Theme::name in use
// ("#212121", or "rgba(0, 0, 0, 138)" for a colour the ground shows through) or the size
// TextSize::name ("15px"). A name the theme does not know stops a debug build.
QString themed(QStringView sheet);

// What "@name" stands for in a style sheet, or nothing when the theme has no such value.
std::optional<QString> themeToken(QStringView name);

// A colour as a style sheet writes it, for a colour handed over at run time.
QString cssColor(const QColor &color);

// The named colours of the account and introduction screens.
namespace AppColor {

inline const QColor splashPageBackground{62, 180, 137};
inline const QColor splashPageBackground2{120, 135, 55, 76};
inline const QColor splashPageBackground3{75, 233, 233, 76};
inline const QColor loginPageBackground{94, 167, 200};
inline const QColor registerPageBackground{1, 31, 31};
inline const QColor registerPageHeaderColor1{1, 31, 31};
inline const QColor logoutBackground{94, 167, 203};

// The registration and verification wait screens fill the window with this, left to right.
inline QLinearGradient registerPageGradient(const QRectF &area)
{
    QLinearGradient gradient(area.topLeft(), area.topRight());
    gradient.setColorAt(0, registerPageBackground);
    gradient.setColorAt(1, registerPageHeaderColor1);
    return gradient;
}

} // namespace AppColor
