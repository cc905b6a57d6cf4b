#pragma once

#include <QColor>
#include <QString>

class QPushButton;

// The filled, fully rounded action button of a form ("Login", "Register", "Save").
QPushButton *pillButton(const QString &text, const QColor &background, const QColor &foreground = Qt::white);

// A text link that acts like a button (keyboard focus, Enter and Space, a screen-reader name).
QPushButton *linkButton(const QString &text, const QColor &color, int pixelSize = 14);
