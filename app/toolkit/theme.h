#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

// Colours shared by screens beyond the named AppColor set.
namespace Theme {

inline const QColor headerStrip{22, 96, 136};   // header strips of pages and panels
inline const QColor pageBody{241, 244, 248};    // the light body under a header strip
inline const QColor indigo{63, 81, 181};
inline const QColor teal{0, 150, 136};
inline const QColor amber{255, 193, 7};
inline const QColor linkBlue{33, 150, 243};
inline const QColor focusRing{22, 96, 160};     // the ring round the control that has the keyboard
inline const QColor ink{33, 33, 33};            // text
inline const QColor inkLabel{66, 66, 66};       // field labels
inline const QColor inkSoft{97, 97, 97};        // secondary text
inline const QColor inkFaint{117, 117, 117};    // hints, empty states
inline const QColor error{211, 47, 47};         // field messages, failures
inline const QColor errorDeep{183, 28, 28};     // failures on a light card
inline const QColor hairline{0, 0, 0, 30};      // the one-pixel edges of the bars

// The gap between a heading and its cards and between two cards: roomier in a tall window.
inline int sectionSpacing(int windowHeight) { return windowHeight >= 745 ? 20 : 15; }

} // namespace Theme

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
