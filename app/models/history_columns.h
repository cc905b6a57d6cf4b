#pragma once

#include <QCoreApplication>
#include <QStringList>

// The payment history's columns, in the order the history list shows them and the CSV writes them.
// The CSV's header keeps these English titles in every language: the file is data (ISO days, plain
// amounts) for a spreadsheet, read the same wherever it is opened.
inline const QStringList &historyColumnsInEnglish()
{
    static const QStringList titles{QStringLiteral(QT_TRANSLATE_NOOP("HistoryColumns", "Payment Id")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("HistoryColumns", "Biller")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("HistoryColumns", "Date")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("HistoryColumns", "Amount"))};
    return titles;
}

// The titles as the history list shows and speaks them, in the language of the moment.
inline QStringList historyColumns()
{
    QStringList shown;
    for (const QString &title : historyColumnsInEnglish())
        shown << QCoreApplication::translate("HistoryColumns", title.toUtf8().constData());
    return shown;
}
