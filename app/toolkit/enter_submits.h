#pragma once

#include <QList>

#include <functional>

class QObject;
class QWidget;

// Enter (or Return) in any of `fields` runs `submit`, as a form's default button would: the user
// can fill a form from the keyboard and send it without tabbing to its button. Works for fields
// that leave Enter alone (a drop-down list that is closed) as well as for line edits. Ends with
// `context`.
void submitOnEnter(const QList<QWidget *> &fields, QObject *context, std::function<void()> submit);
