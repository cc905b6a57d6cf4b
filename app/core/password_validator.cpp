#include "core/password_validator.h"

#include <QRegularExpression>

QString validateSignInPassword(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Enter your password!") : QString();
}

QString validateNewPassword(const QString &text)
{
    // Three look-aheads from the first position that matches; \d and \W are ASCII classes, so
    // an accented letter counts as special and "_" does not.
    static const QRegularExpression mix(QStringLiteral("(?=.*\\d)(?=.*[a-z])(?=.*\\W)"));
    if (text.isEmpty())
        return QStringLiteral("You have not entered a password!");
    if (text.size() < 8)
        return QStringLiteral("Password too short. Must be at least 8 characters");
    if (!mix.match(text).hasMatch())
        return QStringLiteral("Password must contain at least a special character e.g '@'");
    return {};
}

QString validatePasswordConfirmation(const QString &confirmation, const QString &password)
{
    if (confirmation.trimmed() != password.trimmed())
        return QStringLiteral("The passwords do not match!");
    return {};
}
