#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QPalette>
#include <QStringView>

class QIcon;
class QLabel;
class QWidget;

// How a widget follows a change of colour scheme while it is on screen. Widgets that draw
// themselves read Theme::name as they paint and need nothing more; a style sheet or a palette
// colour set once at construction is set through the helpers below, which remember what it was
// made of and set it again with the new values.

// A colour handed to a widget that keeps it: made from a colour of the theme (Theme::ink, passed
// on as it is) it reads the scheme in use each time; made from any other colour it keeps that one.
class ThemedColour {
public:
    ThemedColour() = default;
    ThemedColour(const QColor &colour); // NOLINT(google-explicit-constructor): stands in for a QColor

    QColor value() const { return m_followed ? *m_followed : m_fixed; }
    // The colour of the theme it follows, or nullptr.
    const QColor *followed() const { return m_followed; }
    operator QColor() const { return value(); } // NOLINT(google-explicit-constructor)

private:
    const QColor *m_followed = nullptr; // a member of Theme::current
    QColor m_fixed;
};

// Whether `colour` is one of the theme's colours itself (Theme::ink), not a copy of one.
bool isThemeColour(const QColor &colour);

// Sets `sheet` through themed(), and again whenever the scheme changes.
void setThemedStyleSheet(QWidget *widget, QStringView sheet);

// Sets one colour of the widget's palette; a colour of the theme is set again whenever the
// scheme changes.
void setThemedColour(QWidget *widget, QPalette::ColorRole role, const ThemedColour &colour);

// Shows `icon` (an icon drawn in a colour of the theme) in the label at `side` pixels square, drawn
// again whenever the scheme changes.
void setThemedIcon(QLabel *label, const QIcon &icon, int side);

// Gives the widget the palette Qt works out from one colour (QPalette(ground)), worked out again
// whenever the scheme changes when `ground` is a colour of the theme.
void setThemedPalette(QWidget *widget, const QColor &ground);

// The application palette of a scheme, for the widgets Qt draws itself (menus, pickers, scroll
// bars, tooltips, the file dialog). The light one is the desktop's own.
QPalette applicationPalette(Theme::Scheme scheme);

// Puts `scheme` in use and brings every widget up to it at once: the application palette, then
// the style sheets and palette colours set through the helpers above, then a repaint.
void applyColourScheme(Theme::Scheme scheme);

// How a style sheet for setThemedStyleSheet names `colour`: "@name" for a colour of the theme,
// so that it follows the scheme, or the colour itself for any other.
QString colourInSheet(const ThemedColour &colour);
