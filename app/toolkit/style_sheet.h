#pragma once

#include <QString>

// The one style sheet of the application, in the scheme in use: every rule that gives a control
// its look, with the theme's values put in. applyColourScheme() (app_style.h) sets it.
QString applicationStyleSheet();
