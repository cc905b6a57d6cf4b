#pragma once

#include "toolkit/theme.h"

#include <QString>

class QPushButton;

// The filled, fully rounded action button of a form ("Login", "Register", "Save").
QPushButton *pillButton(const QString &text, Colour background, Colour foreground = Colour::onAccent);

// A text link that acts like a button (keyboard focus, Enter and Space, a screen-reader name).
QPushButton *linkButton(const QString &text, Colour tone, int pixelSize = TextSize::subhead);
