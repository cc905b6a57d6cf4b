#pragma once

#include <QString>

// Password rules. Each returns the message to show under its field, or an empty text when the
// value is accepted.

// Sign-in only asks for some password: the service judges it.
QString validateSignInPassword(const QString &text);

// A new password: at least 8 characters holding a digit, a lower-case letter a-z and a character
// that is not a letter, digit or underscore. The last message names only the special character
// although all three conditions are checked by it.
QString validateNewPassword(const QString &text);

// The confirmation must equal the password once blanks around both are removed.
QString validatePasswordConfirmation(const QString &confirmation, const QString &password);
