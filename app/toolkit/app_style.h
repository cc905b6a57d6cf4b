#pragma once

#include "toolkit/theme.h"

#include <QPalette>

class QWidget;

// How the application takes up a colour scheme: one application palette and one application
// style sheet, both made from the theme's roles and set again whenever the scheme changes. Qt's
// own widgets, and widgets that paint with palette() or Theme::name(), follow the palette; the
// rest get their look from a rule of the style sheet (style_sheet.cpp) that selects them by
// object name or by one of the properties below. Nothing is remembered per widget.

// The text colour of `role` for a label, a button or a line edit ("tone" in the style sheet), and
// the ground of `role` behind the widget's children ("ground": the page's, a surface's, the
// brand's or a divider's). Either may change while the widget is shown.
void setTone(QWidget *widget, Colour role);
void setGround(QWidget *widget, Colour role);
// One of the looks the style sheet gives controls that several screens share ("look"): see
// style_sheet.cpp for their names.
void setLook(QWidget *widget, const char *look);

// The application palette of a scheme, for Qt's own widgets (menus, pickers, scroll bars,
// tooltips, the file dialog) and for whatever paints with palette().
QPalette applicationPalette(Theme::Scheme scheme);

// Puts `scheme` in use and brings every widget up to it at once: the palette, then the style
// sheet, then a repaint. The first call sets them; a call for the scheme in use does nothing.
void applyColourScheme(Theme::Scheme scheme);
