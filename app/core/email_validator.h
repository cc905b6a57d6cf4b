#pragma once

#include <QString>

// The e-mail rule shared by sign-in and registration. Returns the message to show under the
// field, or an empty text when the address is accepted.
//
// The expression is anchored at the start only, so anything after a matching address is
// accepted, and "+-/" inside the first bracket is a range (plus, comma, hyphen, dot, slash).
QString validateEmail(const QString &text);

// The expression itself, for callers that only need the match.
bool emailPatternMatches(const QString &text);
