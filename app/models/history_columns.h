#pragma once

#include <QStringList>

// The payment history's columns, in the order the history list shows them and the CSV writes them.
inline const QStringList &historyColumns()
{
    static const QStringList titles{QStringLiteral("Payment Id"), QStringLiteral("Biller"), QStringLiteral("Date"),
                                    QStringLiteral("Amount")};
    return titles;
}
