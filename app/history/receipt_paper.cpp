/*
 * Turns the facts of one payment into a one-page receipt. ofPayment collects the facts from a
 * history record, paper pairs them with a file name and a painting function, and paint later draws
 * header, body and footer on the device it is given. Payee, email, date and IDs pass through
 * PaperPages::plain with a limit before they reach the page.
 */
#include "history/receipt_paper.h"

#include "core/display_language.h"
#include "core/iso_date.h"
#include "core/readable.h"
#include "history/paper_pages.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// The receipt's own words, translated as "ReceiptPaper".
struct Words {
    Q_DECLARE_TR_FUNCTIONS(ReceiptPaper)
};

// Long enough for any real name, id or address; short enough that the receipt stays one page.
constexpr int kNameLimit = 300;
constexpr int kIdLimit = 120;
constexpr int kEmailLimit = 254;

QString timeText(QTime time)
{
    // The pattern itself is translated, so a language can choose a 24-hour clock.
    return displayLocale().toString(time, Words::tr("h:mm AP"));
}

QString titleOf(const ReceiptFacts &facts)
{
    return facts.title.isEmpty() ? Words::tr("Payment receipt") : facts.title;
}

// The title, the amount in large type, and the facts in two columns.
std::unique_ptr<QTextDocument> receiptBody(const ReceiptFacts &facts, QPagedPaintDevice *device, qreal width)
{
    using namespace PaperPages;
    auto document = PaperPages::document();
    QTextCursor cursor(document.get());
    cursor.insertText(titleOf(facts), textFormat(18, QFont::Bold));
    QTextBlockFormat spaced;
    spaced.setTopMargin(device->logicalDpiY() * 0.12);
    cursor.insertBlock(spaced);
    const QString amount = amountText(facts.amount);
    cursor.insertText(amount, textFormat(24, QFont::Bold));
    // Takes over the format of the block before it, so the payee line gets the same space above as
    // the amount.
    cursor.insertBlock();
    cursor.insertText(Words::tr("Paid to %1").arg(plain(facts.payee, kNameLimit)), textFormat(11));
    cursor.insertBlock(spaced);

    // Collected before the table is made, since insertTable needs the number of rows. Email,
    // payment ID and means of payment are left out when empty, which gives three to six rows.
    QList<std::pair<QString, QString>> rows;
    if (!facts.payerEmail.isEmpty())
        rows.append({Words::tr("Paid by"), plain(facts.payerEmail, kEmailLimit)});
    rows.append({Words::tr("Paid to"), plain(facts.payee, kNameLimit)});
    rows.append({Words::tr("Amount"), amount});
    rows.append({Words::tr("Date and time"), plain(facts.paidWhen, kIdLimit)});
    if (!facts.paymentId.isEmpty())
        rows.append({Words::tr("Payment ID"), plain(facts.paymentId, kIdLimit)});
    if (!facts.paidWith.isEmpty())
        rows.append({Words::tr("Paid with"), plain(facts.paidWith, kIdLimit)});

    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints(
        {QTextLength(QTextLength::PercentageLength, 28), QTextLength(QTextLength::PercentageLength, 72)});
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(4); // the document's pixels, as 96 to the inch
    QTextTable *grid = cursor.insertTable(int(rows.size()), 2, format);
    for (int row = 0; row < rows.size(); ++row) {
        grid->cellAt(row, 0).firstCursorPosition().insertText(rows[row].first,
                                                              textFormat(10.5, QFont::Normal, PaperColour::inkSoft));
        grid->cellAt(row, 1).firstCursorPosition().insertText(rows[row].second, textFormat(10.5, QFont::DemiBold));
    }
    // insertTable leaves the cursor inside the first cell; without this move the closing note
    // would be written there.
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock(spaced);
    cursor.insertText(Words::tr("Keep this receipt for your records. Quote the payment ID when you ask "
                                "Orvotally's support about this payment."),
                      textFormat(9, QFont::Normal, PaperColour::inkSoft));
    layOut(*document, device, width);
    return document;
}

} // namespace

namespace ReceiptPaper {

// Leaves `title` and `paidWith` unset. While they are empty, the receipt uses the general title
// and has no "Paid with" row.
ReceiptFacts ofPayment(const PaymentHistory &payment, const QString &payerEmail)
{
    ReceiptFacts facts;
    facts.payerEmail = payerEmail;
    facts.payee = payment.biller;
    facts.amount = payment.paid_amount;
    facts.paidWhen = whenPaid(payment.date_paid);
    facts.paymentId = payment.transaction_id;
    return facts;
}

// Shows as much as the text really says: unchanged if no day can be read from it, the date alone
// if it has no usable time, otherwise date and time.
QString whenPaid(const QString &datePaid)
{
    const std::optional<QDate> day = isoDay(datePaid);
    if (!day)
        return datePaid;
    const QString written = datePaid.trimmed();
    const QDateTime at = QDateTime::fromString(written, Qt::ISODateWithMs);
    // A bare date of ten characters, such as "2024-05-03", would also parse, as midnight, and the
    // receipt would then state a time nobody recorded.
    if (written.size() <= 10 || !at.isValid())
        return readableDate(*day);
    // Without an offset in the text the zone is unknown, so the clock time is shown as written,
    // with no zone named.
    if (at.timeSpec() == Qt::LocalTime)
        return whenPaid(at);
    // With an offset the moment is known and is shown in UTC, which can change the day:
    // "2024-05-03T23:30:00-05:00" becomes 4 May, 4:30 AM UTC.
    const QDateTime utc = at.toUTC();
    return Words::tr("%1, %2 UTC").arg(readableDate(utc.date()), timeText(utc.time()));
}

QString whenPaid(const QDateTime &paidAt)
{
    // Uses the date and time as `paidAt` holds them, without converting the zone.
    return Words::tr("%1, %2").arg(readableDate(paidAt.date()), timeText(paidAt.time()));
}

QString fileName(const ReceiptFacts &facts)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]+"));
    // Drops what might not suit a file name, so "TX 10/42" gives "orvotally-receipt-TX1042.pdf".
    // An ID with nothing left after this falls back to the name without one.
    const QString id = QString(facts.paymentId).replace(unsafe, QString()).left(40);
    return id.isEmpty() ? QStringLiteral("orvotally-receipt.pdf") : QStringLiteral("orvotally-receipt-%1.pdf").arg(id);
}

bool paint(const ReceiptFacts &facts, QPagedPaintDevice *device)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const PaperPages::PageFrame frame = PaperPages::frameOf(device);
    PaperPages::paintHeader(painter, device, frame, titleOf(facts), PaperPages::plain(facts.paidWhen, kIdLimit));
    const auto body = receiptBody(facts, device, frame.body.width());
    PaperPages::paint(painter, *body, frame.body.topLeft());
    PaperPages::paintFooter(painter, device, frame, PaperPages::plain(facts.payerEmail, kEmailLimit),
                            Words::tr("Orvotally receipt"));
    // Ending the painter finishes the output, so its result counts towards success as well.
    return painter.end();
}

Paper paper(const ReceiptFacts &facts)
{
    // The facts are captured by value, because the painting may run after the caller's copy is
    // gone. With a single page there is no progress to report, so that argument is ignored.
    return {Words::tr("receipt"), fileName(facts), [facts](QPagedPaintDevice *device, const Paper::Progress &) {
                return paint(facts, device) ? Paper::Painted::Whole : Paper::Painted::NotPainted;
            }};
}

} // namespace ReceiptPaper
