#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <functional>

class ModalLayer;
class ServiceClient;
class QWidget;

// What a payment's success dialog shows: a receipt the user can keep in mind or look up later.
struct PaymentReceipt {
    QString heading;       // the success words ("City Power Payment Successful")
    QString amount;        // the amount paid, as sent ("12.50")
    QString payee;         // the biller, or "Orvo Wallet" for a top-up
    QDateTime paidAt;      // when the verdict came
    QString transactionId; // the service's id of the payment; empty when the answer named none
    QString note;          // a line under the receipt; may be empty
    QString paidWith;      // "Card", "Orvo Wallet"
    QString paperTitle;    // the title of its saved or printed receipt; "Payment receipt" when empty
    Colour headingColour = Colour::success;
};

namespace PaymentVerdicts {

// The success dialog: the heading, then the amount, the payee, the date and time and the
// transaction id, with "Save receipt..." and "Print..." (also Ctrl+P) for a receipt on paper, and
// "View payment history" and "Close". The history opens with the first;
// `next` is pushed after the second, a tap outside or Escape. Both go through the navigator, so
// the paying page may leave the stack as soon as this is shown.
ModalLayer *showReceipt(QWidget *page, ServiceClient *client, const PaymentReceipt &receipt,
                        std::function<QWidget *()> next);

// The dialog of a payment whose outcome is unknown (paymentNotConfirmed), with "Close" and "View
// payment history".
ModalLayer *showNotConfirmed(QWidget *page, ServiceClient *client);

// The label of the button that opens the history in both dialogs.
QString viewHistoryText();

} // namespace PaymentVerdicts
