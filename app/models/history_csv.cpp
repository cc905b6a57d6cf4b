#include "models/history_csv.h"

#include "core/iso_date.h"
#include "models/history_columns.h"
#include "models/paid_figures.h"

#include <algorithm>

namespace {

const QLatin1String lineEnd("\r\n");

// Where a spreadsheet may begin a new cell: at a separator (the comma, or the semicolon or tab it
// may choose instead), a quote or a line break.
bool breaksCells(QChar c)
{
    return QStringView(u",;\t\"\r\n").contains(c);
}

// RFC 4180: a field with a comma, a double quote or a line break goes in double quotes, and a
// double quote inside is doubled. So does one with a semicolon or a tab, the separators a
// spreadsheet may choose instead of the comma, so that every reader keeps the field whole.
QString csvField(const QString &text)
{
    if (std::none_of(text.cbegin(), text.cend(), breaksCells))
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// A value the client could not read, as received: made safe, and marked as text with a leading
// single quote (unless safeCell already gave it one). A blank stays blank: no spreadsheet counts it.
QString unreadCell(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QString safe = HistoryCsv::safeCell(text);
    return safe.startsWith(QLatin1Char('\'')) ? safe : QLatin1Char('\'') + safe;
}

QString dateCell(const PaymentHistory &payment)
{
    if (const auto day = paidDay(payment))
        return isoDayText(*day);
    return unreadCell(payment.date_paid);
}

QString amountCell(const PaymentHistory &payment)
{
    if (const auto amount = paidAmount(payment))
        return amount->toText();
    return unreadCell(payment.paid_amount);
}

} // namespace

namespace HistoryCsv {

QString safeCell(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // A spreadsheet that reads the file with another separator, or past the quotes, may begin a
    // cell anywhere after a character that breaks cells.
    QString safe;
    safe.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (formulaStarts.contains(text[i]) && (i == 0 || breaksCells(text[i - 1])))
            safe += QLatin1Char('\'');
        safe += text[i];
    }
    return safe;
}

QByteArray write(const QList<PaymentHistory> &payments)
{
    QString csv = historyColumnsInEnglish().join(QLatin1Char(',')) + lineEnd;
    for (const PaymentHistory &payment : payments) {
        // In the order of the columns.
        const QString cells[] = {safeCell(payment.transaction_id), safeCell(payment.biller), dateCell(payment),
                                 amountCell(payment)};
        QStringList fields;
        for (const QString &cell : cells)
            fields.append(csvField(cell));
        csv += fields.join(QLatin1Char(',')) + lineEnd;
    }
    return csv.toUtf8();
}

} // namespace HistoryCsv
