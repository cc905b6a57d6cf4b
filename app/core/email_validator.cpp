#include "core/email_validator.h"

#include <QCoreApplication>
#include <QRegularExpression>

bool emailPatternMatches(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return pattern.match(text).hasMatch();
}

QString validateEmail(const QString &text)
{
    if (text.isEmpty())
        return QCoreApplication::translate("email_validator", "Email cannot be empty!");
    if (!emailPatternMatches(text))
        return QCoreApplication::translate("email_validator", "Enter a valid email address!");
    return {};
}
