#pragma once

#include "core/money.h"
#include "history/paper.h"
#include "models/paid_figures.h"
#include "models/payment_history.h"

#include <QDate>
#include <QList>
#include <QString>

class QPagedPaintDevice;

// What a statement covers: the payments the history page lists, and the choices that narrowed
// them, in words.
struct StatementFacts {
    QString payerEmail; // the signed-in user's; empty when the store has none
    QString period;     // "All dates", "Last month: Dec 1, 2026 to Dec 31, 2026"
    QString biller;     // "All billers", or the one chosen
    QString search;     // the words searched for; empty when none
    QDate preparedOn;
    QList<PaymentHistory> payments; // in the list's order
    int unreadableDatesLeftOut = 0; // payments the period left out because their date cannot be read
};

// The exact sums of a statement: a subtotal for each biller (sorted by name, without regard to
// case or accents) and the total, counted as the history page counts (PaidSum).
struct StatementTotals {
    struct Subtotal {
        QString biller;
        int count = 0;
        Money total;
    };
    QList<Subtotal> billers;
    Money total;
    LeftOut leftOut;
};

// A statement as pages: a band at the top of each (Orvotally's icon and name, "Statement of
// payments" and the period), on the first page whom and what it covers, then the table of
// payments (date, biller, payment id, amount; its column titles again at the top of each page),
// the subtotals by biller and the total; a footer with "Page 3 of 12". Every row is one line, each
// service text cut with an ellipsis to its column, so a page holds a known number of rows and the
// page count is known before the first page is painted. Only one page's text is held at a time:
// a statement of 100,000 payments costs the memory of a page.
namespace StatementPaper {

StatementTotals totalsOf(const QList<PaymentHistory> &payments);

Paper::Painted paint(const StatementFacts &facts, QPagedPaintDevice *device, const Paper::Progress &progress);

// The statement as a paper to save or print ("orvotally-statement.pdf").
Paper paper(const StatementFacts &facts);

} // namespace StatementPaper
