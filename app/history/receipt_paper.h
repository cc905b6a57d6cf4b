#pragma once

#include "history/paper.h"
#include "models/payment_history.h"

#include <QDateTime>
#include <QString>

class QPagedPaintDevice;

// What a receipt says of one payment or top-up.
struct ReceiptFacts {
    QString title;      // "Payment receipt", in the language in use, when empty
    QString payerEmail; // the signed-in user's; empty when the store has none
    QString payee;      // the biller, or "Orvo Wallet" for a top-up
    QString amount;     // as sent or received ("1234.5"); shown with separators when it reads as money
    QString paidWhen;   // as it reads ("Dec 15, 2026, 10:30 AM")
    QString paymentId;  // empty when the service named none
    QString paidWith;   // "Card", "Orvo Wallet"; empty where the client does not know
};

// A receipt on one page: Orvotally's icon and name, the amount, and a table of the payer, the
// payee, the amount, the date and time, the payment id and the way it was paid (where known).
// Every service text goes in as plain text, cut short where it would not leave the page whole.
namespace ReceiptPaper {

// The receipt of a payment of the history, which does not say how it was paid.
ReceiptFacts ofPayment(const PaymentHistory &payment, const QString &payerEmail);

// A payment's date as a receipt tells it: "Dec 15, 2026", with the time when one is written
// ("Dec 15, 2026, 3:30 PM UTC" for a time with a zone); a date that cannot be read as it came.
QString whenPaid(const QString &datePaid);
QString whenPaid(const QDateTime &paidAt);

// "orvotally-receipt-<payment id>.pdf", with only letters, digits, "-" and "_" of the id.
QString fileName(const ReceiptFacts &facts);

// Paints the receipt on the first page of `device`; false when the device could not be painted on.
bool paint(const ReceiptFacts &facts, QPagedPaintDevice *device);

// The receipt as a paper to save or print.
Paper paper(const ReceiptFacts &facts);

} // namespace ReceiptPaper
