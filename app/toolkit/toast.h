#pragma once

#include <QString>

class QWidget;

// Brief feedback along the bottom of the window, above every route. A new snack bar replaces the
// one showing. Screen readers are told of it as an alert.
namespace Toast {

QWidget *show(QWidget *from, const QString &text, int durationMs);

}
