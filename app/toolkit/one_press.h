#pragma once

// A double-click on a button is one press.
//
// Qt hands the second press of a double-click to whatever widget is under the pointer by then.
// When the first press changed the layout (a biller added and the next card moved into its place,
// a dialog closed over the button beneath it), that is another control, which would act on a press
// the user never meant for it; on the same button it would send its request a second time. Once
// installed, the second press of a double-click reaches no button of the application; a second,
// separate click still does.
namespace OnePress {

// Installs the rule for the whole application; calling it again changes nothing. The navigator
// installs it, so every screen and dialog has it.
void install();

} // namespace OnePress
