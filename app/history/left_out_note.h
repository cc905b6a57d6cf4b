#pragma once

#include "models/paid_figures.h"

#include <QString>

class QLabel;

// What a total leaves out, said the same way on the overview's cards, under its chart and over the
// history list: "1 amount could not be read and is not in the total." and the like.
namespace LeftOutNote {

// The words for `leftOut`; empty when nothing is left out.
QString words(const LeftOut &leftOut);

// A note in small type, in the failure colour, wrapped; hidden until show() has words for it.
QLabel *make(const QString &objectName);
// Shows the words for `leftOut` in `note`, or hides it when nothing is left out.
void show(QLabel *note, const LeftOut &leftOut);

} // namespace LeftOutNote
