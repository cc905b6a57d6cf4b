#pragma once

#include "models/payment_history.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The payment history as a CSV file (RFC 4180) a spreadsheet opens, whichever of ",", ";" and tab
// it takes as the separator: a header line of the history list's column titles in English
// (historyColumnsInEnglish(): "Payment Id,Biller,Date,Amount"), then one record per payment in the order
// given, every line ended by CRLF. UTF-8 without a byte order mark: the desktop's spreadsheets and every CSV reader
// take UTF-8 as it is, while a mark would stick to the first header name in the readers that do
// not expect one. Saving goes through saveAtomically (core/atomic_save.h).
namespace HistoryCsv {

// Payment Id, Biller: the texts as received.
// Date: the paid day as YYYY-MM-DD (paidDay: a written offset moves it to its UTC day, as every
// view counts it). Amount: two decimals with a minus sign and nothing else ("1234.50", "-5.00")
// (paidAmount). A date or an amount that does not read so is written as the text received, marked
// as text with a single quote before it ("'1,234.50"), so that a spreadsheet, which might read it
// as a number or a date, counts it no more than the client does.
// Every text as received passes through safeCell; the dates and amounts we write ourselves are
// plain numbers and stay as they are (a refund's "-5.00" keeps its sign and reads as a number).
QByteArray write(const QList<PaymentHistory> &payments);

// A text from the service made safe to open in a spreadsheet (OWASP, CSV injection): a cell that
// starts with =, +, -, @, a tab or a carriage return runs as a formula, so such a character gets
// a single quote before it (shown as text) at the start of the text, and also after a ",", ";",
// tab, double quote or line break in it, where a spreadsheet that reads the file with another
// separator starts a cell. Not yet quoted for CSV.
QString safeCell(const QString &text);

} // namespace HistoryCsv
