#pragma once

#include "toolkit/theme.h"

#include <QString>
#include <QStringView>

// The one style sheet of the application, in the scheme in use: every rule that gives a control
// its look, with the theme's values put in. applyColourScheme() (app_style.h) sets it.
QString applicationStyleSheet();

// Whether the sheet has a ground rule for `role` (setGround, app_style.h).
bool styleSheetHasGround(Colour role);
// Whether a rule of the sheet selects the look `name` (setLook, app_style.h).
bool styleSheetHasLook(QStringView name);
