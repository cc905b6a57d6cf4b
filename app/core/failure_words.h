#pragma once

#include <QString>

// What went wrong with a service call, in words that say what happened and what to do. The
// service client fails its tasks with these texts, so a screen can show a task's error as it is
// (`FailureWords::of`); the technical detail goes to the debug log.
namespace FailureWords {

// No answer: refused, not found, timed out, or the connection broke off.
QString unreachable();
// An answer with another status than 200 where the screen has nothing else to say.
QString serviceError(int status);
// Not sent: no token is stored.
QString signedOut();
// The service no longer accepts the stored token (401): the user must sign in again.
QString sessionEnded();
// An answer that was not what the call promises (not JSON, a bad record, a redirect, too large).
QString unreadable();

// The words for a task's error: the error itself when it is one of the texts above, otherwise
// (a record reader's or decoder's message) unreadable().
QString of(const QString &error);

} // namespace FailureWords
