#pragma once

#include <QString>

class ModalLayer;
class QToolButton;
class QWidget;

// Addresses the user may need to take elsewhere: copied with a short "Copied" to confirm, and
// shown to copy when no program on the desktop could open them.
namespace CopyableAddress {

// Puts `text` on the clipboard and says "Copied" in a snack bar from `from`.
void copy(QWidget *from, const QString &text);

// A small "Copy" button that copies `text`; `accessibleName` says what it copies ("Copy e-mail
// address").
QToolButton *copyButton(const QString &text, const QString &accessibleName);

// Adds "Copy" to `widget`'s context menu (and Ctrl+C while it has the focus), copying `text`.
void addCopyAction(QWidget *widget, const QString &text);

// Says that `problem` ("No browser could be opened.") and shows `address`, selectable, with
// "Copy address" and "Close".
ModalLayer *showUnopened(QWidget *from, const QString &problem, const QString &address);

} // namespace CopyableAddress
