/*
 * Shows the dialogs that end a payment: a receipt, or a notice that the outcome is not confirmed.
 * Both offer the same two buttons and pass the choice to the function made by leadOn. showReceipt
 * builds the visible rows and the spoken text side by side, while paperOf takes the saved and
 * printed version from the same PaymentReceipt. The page must still be inside its navigator when a
 * dialog is opened, but may leave it afterwards.
 */
#include "payments/payment_verdicts.h"

#include "core/money.h"
#include "core/readable.h"
#include "core/session_store.h"
#include "destinations.h"
#include "history/paper_job.h"
#include "history/receipt_paper.h"
#include "models/payment_outcome.h"
#include "toolkit/buttons.h"
#include "toolkit/dialogs.h"
#include "toolkit/navigator.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// `name` becomes the label's object name and is not shown to the user.
QLabel *wrapped(const QString &text, int size, QFont::Weight weight, Colour ink, const char *name)
{
    QLabel *label = styledLabel(text, size, weight, ink);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

// A free function has no tr(), so the translation context is named explicitly.
QString closeText()
{
    return QCoreApplication::translate("PaymentVerdicts", "Close");
}

// Pushes what `build` makes through the navigator that held `page`, even once the page is gone.
std::function<void(int)> leadOn(QWidget *page, ServiceClient *client, std::function<QWidget *()> next)
{
    // The navigator is looked up now and not at the click, when the page may already be out of the
    // stack. The QPointer turns null if the navigator itself is destroyed, and the choice then
    // does nothing.
    QPointer<Navigator> navigator = Navigator::of(page);
    return [navigator, client, next = std::move(next)](int chosen) {
        if (!navigator)
            return;
        // Index 1 is the history button, the second in the lists that both callers pass, so the
        // order there and this test must change together. Any other value runs `next`, or does
        // nothing if `next` is empty.
        if (chosen == 1)
            navigator->push(Destinations::build(Destination::PaymentHistory, client));
        else if (next)
            navigator->push(next());
    };
}

// The receipt on paper: what the dialog shows, with the payer's e-mail.
ReceiptFacts paperOf(const PaymentReceipt &receipt)
{
    ReceiptFacts facts;
    facts.title = receipt.paperTitle;
    // Without a stored e-mail the field is an empty string.
    facts.payerEmail = SessionStore::getUserEmail().value_or(QString());
    facts.payee = receipt.payee;
    facts.amount = receipt.amount;
    // The paper formats the time through ReceiptPaper and the dialog through the locale, so the
    // same moment may read differently in the two.
    facts.paidWhen = ReceiptPaper::whenPaid(receipt.paidAt);
    facts.paymentId = receipt.transactionId;
    facts.paidWith = receipt.paidWith;
    return facts;
}

// "Save receipt..." and "Print..." under the receipt; they leave the dialog open.
QLayout *paperButtons(const PaymentReceipt &receipt, QPushButton **print)
{
    // The print button goes back through `print`, which must not be null, because showReceipt ties
    // the keyboard shortcut to it.
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    QPushButton *save = linkButton(QCoreApplication::translate("PaymentVerdicts", "Save receipt..."), Colour::link);
    save->setObjectName(QStringLiteral("saveReceipt"));
    save->setToolTip(QCoreApplication::translate("PaymentVerdicts", "Save this receipt as a PDF"));
    *print = linkButton(QCoreApplication::translate("PaymentVerdicts", "Print..."), Colour::link);
    (*print)->setObjectName(QStringLiteral("printReceipt"));
    (*print)->setToolTip(QCoreApplication::translate("PaymentVerdicts", "Print this receipt (Ctrl+P)"));
    // The paper is built once and copied into both lambdas. They run after this function has
    // returned, when the referenced receipt may no longer exist.
    const Paper paper = ReceiptPaper::paper(paperOf(receipt));
    // The job is also the context of the connection, so Qt drops the connection when the job is
    // destroyed.
    auto *saving = new PaperJob(save);
    QObject::connect(save, &QPushButton::clicked, saving, [saving, paper] { saving->save(paper); });
    auto *printing = new PaperJob(*print);
    QObject::connect(*print, &QPushButton::clicked, printing, [printing, paper] { printing->print(paper); });
    row->addWidget(save);
    row->addWidget(*print);
    row->addStretch(1);
    return row;
}

} // namespace

namespace PaymentVerdicts {

QString viewHistoryText()
{
    return QCoreApplication::translate("PaymentVerdicts", "View payment history");
}

// `next` may be empty; closing the receipt then opens no further page.
ModalLayer *showReceipt(QWidget *page, ServiceClient *client, const PaymentReceipt &receipt,
                        std::function<QWidget *()> next)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("receipt"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(
        wrapped(receipt.heading, TextSize::subhead, QFont::DemiBold, receipt.headingColour, "verdictMessage"));

    auto *rows = new QFormLayout;
    rows->setHorizontalSpacing(16);
    // Each row adds its name and value to this text, so a transaction ID of "T1" adds ".
    // Transaction ID: T1". A value shown without going through `row` would be missing from what a
    // screen reader says.
    QString spoken = receipt.heading;
    const auto row = [&](const QString &name, const QString &value, const char *objectName) {
        QLabel *valueLabel = wrapped(value, TextSize::body, QFont::Medium, Colour::text, objectName);
        // Selectable text lets the user copy a value such as the transaction ID.
        valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rows->addRow(styledLabel(name, TextSize::body, QFont::Normal, Colour::secondaryText), valueLabel);
        spoken += QStringLiteral(". ") + name + QStringLiteral(": ") + value;
    };
    row(QCoreApplication::translate("PaymentVerdicts", "Amount"),
        QStringLiteral("$ ") + readableAmountText(receipt.amount), "receiptAmount");
    row(QCoreApplication::translate("PaymentVerdicts", "Paid to"), receipt.payee, "receiptPayee");
    row(QCoreApplication::translate("PaymentVerdicts", "Date and time"),
        QCoreApplication::translate("PaymentVerdicts", "%1, %2", "a receipt's day, then its time of day")
            .arg(readableDate(receipt.paidAt.date()), QLocale().toString(receipt.paidAt.time(), QLocale::ShortFormat)),
        "receiptTime");
    // An empty ID leaves out the row in the dialog and in the spoken text alike.
    if (!receipt.transactionId.isEmpty())
        row(QCoreApplication::translate("PaymentVerdicts", "Transaction ID"), receipt.transactionId,
            "receiptTransaction");
    column->addLayout(rows);
    if (!receipt.note.isEmpty()) {
        column->addWidget(
            wrapped(receipt.note, TextSize::caption, QFont::Normal, Colour::secondaryText, "verdictNote"));
        spoken += QStringLiteral(". ") + receipt.note;
    }
    QPushButton *print = nullptr;
    column->addLayout(paperButtons(receipt, &print));
    // The name is set after the last addition to `spoken`; set earlier, it would lack the later
    // rows or the note.
    body->setAccessibleName(spoken);
    body->setMaximumWidth(480);
    ModalLayer *dialog =
        Dialogs::showWithButtons(page, body, {closeText(), viewHistoryText()}, leadOn(page, client, std::move(next)));
    // The shortcut belongs to the dialog and works only while the focus is on it or inside it. It
    // clicks the print button, so the key and the mouse take the same path.
    auto *printKey = new QShortcut(QKeySequence::Print, dialog);
    printKey->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(printKey, &QShortcut::activated, print, &QPushButton::click);
    return dialog;
}

// No `next` is passed to leadOn, so Close opens nothing and leaves the user where they were.
ModalLayer *showNotConfirmed(QWidget *page, ServiceClient *client)
{
    QLabel *text = wrapped(paymentNotConfirmed(), TextSize::subhead, QFont::Medium, Colour::warning, "verdictMessage");
    text->setAccessibleName(paymentNotConfirmed());
    text->setMaximumWidth(480);
    // The history is what the user should look at next, so its button has the focus.
    return Dialogs::showWithButtons(page, text, {closeText(), viewHistoryText()}, leadOn(page, client, {}), 1);
}

} // namespace PaymentVerdicts
