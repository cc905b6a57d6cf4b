#pragma once

#include "toolkit/icons.h"
#include "toolkit/modal_layer.h"

#include <QStringList>

class QLabel;

// Dialogs are modal layers shown above every route of the window's navigator.
namespace Dialogs {

// A dialog without buttons that closes when the user taps outside it (or presses Escape).
// `content` becomes its card's body.
ModalLayer *showTapOutside(QWidget *from, QWidget *content);

// A small result dialog: an icon over a message, closing on a tap outside.
ModalLayer *showMessage(QWidget *from, Icons::Kind icon, Colour tone, const QString &message);

// A modal question with text buttons in the given order. A button closes it and reports its index;
// Escape or a tap outside closes it as the first (the cautious) button would. The button at
// `focused` takes the keyboard focus, and Enter presses the button that has it.
ModalLayer *showChoice(QWidget *from, const QString &title, const QStringList &buttons, std::function<void(int)> chosen,
                       int focused = 0);

// The same with any content above the buttons (a verdict, a receipt); the dialog's accessible
// name is the content's.
ModalLayer *showWithButtons(QWidget *from, QWidget *content, const QStringList &buttons,
                            std::function<void(int)> chosen, int focused = 0);

// A dialog that the user cannot dismiss: a spinner and a text. Close it with close().
ModalLayer *showProgress(QWidget *from, const QString &text);

} // namespace Dialogs
