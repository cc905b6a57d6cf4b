#pragma once

#include "core/due_status.h"
#include "toolkit/theme.h"

class QLabel;

// The colour of a due status; the words always go with it, never the colour alone.
Colour dueColour(DueStatus::Tone tone);

// A small label with the due words in their colour ("Due in 3 days", "Overdue by 2 days").
QLabel *dueWordsLabel(const DueStatus &status);
