#include "core/failure_words.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString serviceErrorText()
{
    return QCoreApplication::translate("FailureWords", "The service answered with an error (%1). Try again later.");
}

} // namespace

namespace FailureWords {

QString unreachable()
{
    return QCoreApplication::translate("FailureWords", "Can't reach Orvotally. Check your connection and try again.");
}

QString serviceError(int status)
{
    // The one status a user can act on: the token is no longer accepted.
    if (status == 401)
        return sessionEnded();
    return serviceErrorText().arg(status);
}

QString signedOut()
{
    return QCoreApplication::translate("FailureWords", "You are not signed in. Sign in and try again.");
}

QString sessionEnded()
{
    return QCoreApplication::translate("FailureWords", "Your session has ended. Sign in again.");
}

QString unreadable()
{
    return QCoreApplication::translate("FailureWords", "The service's answer could not be read. Try again later.");
}

QString of(const QString &error)
{
    // Made from the text in the language of the moment, which is not the language of the first
    // call once the start-up or Settings has changed it.
    const QStringList around = serviceErrorText().split(QLatin1String("%1"));
    const QRegularExpression statusText(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(around.first()) + QLatin1String("\\d+")
                                            + QRegularExpression::escape(around.last())));
    if (error == unreachable() || error == signedOut() || error == sessionEnded() || statusText.match(error).hasMatch())
        return error;
    return unreadable();
}

} // namespace FailureWords
