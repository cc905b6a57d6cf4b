#include "core/failure_words.h"

#include <QRegularExpression>

namespace FailureWords {

QString unreachable()
{
    return QStringLiteral("Can't reach Orvotally. Check your connection and try again.");
}

QString serviceError(int status)
{
    // The one status a user can act on: the token is no longer accepted.
    if (status == 401)
        return sessionEnded();
    return QStringLiteral("The service answered with an error (%1). Try again later.").arg(status);
}

QString signedOut()
{
    return QStringLiteral("You are not signed in. Sign in and try again.");
}

QString sessionEnded()
{
    return QStringLiteral("Your session has ended. Sign in again.");
}

QString unreadable()
{
    return QStringLiteral("The service's answer could not be read. Try again later.");
}

QString of(const QString &error)
{
    static const QRegularExpression statusText(
        QRegularExpression::anchoredPattern(serviceError(0)
                                                .replace(QLatin1String("(0)"), QLatin1String("\\(\\d+\\)"))
                                                .replace(QLatin1Char('.'), QLatin1String("\\."))));
    if (error == unreachable() || error == signedOut() || error == sessionEnded() || statusText.match(error).hasMatch())
        return error;
    return unreadable();
}

} // namespace FailureWords
