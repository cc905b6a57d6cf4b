#pragma once

#include <QString>

class ModalLayer;
class QAbstractButton;
class QWidget;

// How an action (a button that sends one request) shows that it is working and that it failed.
namespace ActionFeedback {

// While busy, the button is disabled and reads `busyText` ("Logging in..."), so a second click
// sends nothing; afterwards it reads and works as before.
void setBusy(QAbstractButton *button, bool busy, const QString &busyText);

// setBusy() for a page's action button that may have the keyboard focus: a disabled button would
// hand the focus on to the next control (a link that Enter would follow in the middle of the
// request), so the page holds the focus meanwhile and gives it back to the button afterwards.
void setBusyKeepingFocus(QWidget *page, QAbstractButton *button, bool busy, const QString &busyText);

// A dialog that says an action failed: `what` (the screen's own failure text, or what was being
// done: "Could not sign in.") over `reason` (the words for what went wrong, FailureWords), with
// an error icon. It closes on a tap outside or Escape, and the screen stays as it was, so the user
// can try again.
ModalLayer *showFailure(QWidget *from, const QString &what, const QString &reason);

} // namespace ActionFeedback
