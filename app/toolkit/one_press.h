#pragma once

// One press, one action.
//
// - A double-click on a button is one press. Qt hands the second press of a double-click to
//   whatever widget is under the pointer by then. When the first press changed the layout (a
//   biller added and the next card moved into its place, a dialog closed over the button beneath
//   it), that is another control, which would act on a press the user never meant for it; on the
//   same button it would send its request a second time. The second press of a double-click
//   reaches no button; a second, separate click still does.
// - Enter presses the focused push or tool button (outside a dialog window Qt leaves Enter to a
//   button's parents), but only the button the key was pressed on: a key that a field took (Enter
//   in the amount popup opens the checkout) is not handed on to the control that has the focus
//   once the next page is shown.
// - A held key acts once: the repeats of Enter, Space and Escape reach no control, so a key still
//   held when the next page or dialog shows does not press anything there. Text areas still take
//   repeated Enter.
namespace OnePress {

// Installs the rules for the whole application; calling it again changes nothing. The navigator
// installs them, so every screen and dialog has them.
void install();

} // namespace OnePress
