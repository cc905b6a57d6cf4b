#include "core/password_validator.h"

#include <QCoreApplication>
#include <QRegularExpression>

QString validateSignInPassword(const QString &text)
{
    return text.isEmpty() ? QCoreApplication::translate("password_validator", "Enter your password!") : QString();
}

QString validateNewPassword(const QString &text)
{
    // Three look-aheads from the first position that matches; \d and \W are ASCII classes, so
    // an accented letter counts as special and "_" does not.
    static const QRegularExpression mix(QStringLiteral("(?=.*\\d)(?=.*[a-z])(?=.*\\W)"));
    if (text.isEmpty())
        return QCoreApplication::translate("password_validator", "You have not entered a password!");
    if (text.size() < 8)
        return QCoreApplication::translate("password_validator", "Password too short. Must be at least 8 characters");
    if (!mix.match(text).hasMatch())
        return QCoreApplication::translate("password_validator",
                                           "Password must contain at least a special character e.g '@'");
    return {};
}

QString validatePasswordConfirmation(const QString &confirmation, const QString &password)
{
    if (confirmation.trimmed() != password.trimmed())
        return QCoreApplication::translate("password_validator", "The passwords do not match!");
    return {};
}
