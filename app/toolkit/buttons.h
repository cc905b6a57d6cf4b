#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QString>

class QPushButton;

// The filled, fully rounded action button of a form ("Login", "Register", "Save").
QPushButton *pillButton(const QString &text, const QColor &background, const QColor &foreground = Theme::onAccent);

// A text link that acts like a button (keyboard focus, Enter and Space, a screen-reader name).
QPushButton *linkButton(const QString &text, const QColor &color, int pixelSize = TextSize::subhead);
