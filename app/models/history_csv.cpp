#include "models/history_csv.h"

namespace {

const QLatin1String lineEnd("\r\n");

// RFC 4180: a field with a comma, a double quote or a line break goes in double quotes, and a
// double quote inside is doubled.
QString csvField(const QString &text)
{
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
                        || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString dateCell(const QString &text)
{
    if (const auto date = paidDate(text))
        return date->toString(Qt::ISODate);
    return HistoryCsv::safeCell(text);
}

QString amountCell(const QString &text)
{
    if (const auto amount = Money::fromText(text))
        return amount->toText();
    return HistoryCsv::safeCell(text);
}

} // namespace

namespace HistoryCsv {

QString safeCell(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

QByteArray write(const QList<PaymentHistory> &payments)
{
    QString csv = QStringLiteral("Date,Biller,Amount,Transaction ID") + lineEnd;
    for (const PaymentHistory &payment : payments) {
        const QString cells[] = {dateCell(payment.date_paid), safeCell(payment.biller), amountCell(payment.paid_amount),
                                 safeCell(payment.transaction_id)};
        QStringList fields;
        for (const QString &cell : cells)
            fields.append(csvField(cell));
        csv += fields.join(QLatin1Char(',')) + lineEnd;
    }
    return csv.toUtf8();
}

} // namespace HistoryCsv
