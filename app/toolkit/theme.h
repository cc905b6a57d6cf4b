#pragma once

#include <QColor>

// Colours shared by screens beyond the named AppColor set.
namespace Theme {

inline const QColor headerStrip{22, 96, 136};   // header strips of pages and panels
inline const QColor pageBody{241, 244, 248};    // the light body under a header strip
inline const QColor indigo{63, 81, 181};
inline const QColor teal{0, 150, 136};
inline const QColor amber{255, 193, 7};
inline const QColor linkBlue{33, 150, 243};
inline const QColor focusRing{22, 96, 160};     // the ring round the control that has the keyboard

// The gap between a heading and its cards and between two cards: roomier in a tall window.
inline int sectionSpacing(int windowHeight) { return windowHeight >= 745 ? 20 : 15; }

} // namespace Theme
