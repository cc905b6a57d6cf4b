#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>

// Money and days as the screens show them to people. Every on-screen amount and date goes through
// these two, so that they read alike everywhere and follow one locale. Files meant for other
// programs (the CSV, the calendar file) and everything sent to the service keep Money::toText()
// and isoDayText().

// Digits grouped in thousands and two decimals, without a currency sign: "4,736.47", "0.00",
// "-3.20", "9,999,999,999,999.99".
QString readableAmount(const Money &amount);

// The day with the month's short name: "Dec 15, 2026". An invalid day reads "Unknown date".
QString readableDate(QDate day);
// The pattern readableDate() writes a day with, for a date field that should read alike.
QString readableDateFormat();

// A text from the service that should be an amount: readableAmount() when it reads as Money,
// otherwise the text as it came (a value that is not an amount is shown, not hidden).
QString readableAmountText(const QString &text);

// A day from the service or the store: readableDate() when it reads as a day (isoDay), otherwise
// the text as it came ("Not Set" stays "Not Set"); no text at all reads "Unknown date".
QString readableDateText(const QString &text);

// "$ " followed by readableAmount(): how the overview, the history's totals and the balances
// show money.
QString readableDollars(const Money &amount);
