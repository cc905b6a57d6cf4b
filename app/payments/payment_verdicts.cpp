#include "payments/payment_verdicts.h"

#include "core/money.h"
#include "core/readable.h"
#include "destinations.h"
#include "models/payment_outcome.h"
#include "toolkit/dialogs.h"
#include "toolkit/navigator.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QLabel *wrapped(const QString &text, int size, QFont::Weight weight, Colour ink, const char *name)
{
    QLabel *label = styledLabel(text, size, weight, ink);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

// Pushes what `build` makes through the navigator that held `page`, even once the page is gone.
std::function<void(int)> leadOn(QWidget *page, ServiceClient *client, std::function<QWidget *()> next)
{
    QPointer<Navigator> navigator = Navigator::of(page);
    return [navigator, client, next = std::move(next)](int chosen) {
        if (!navigator)
            return;
        if (chosen == 1)
            navigator->push(Destinations::build(Destination::PaymentHistory, client));
        else if (next)
            navigator->push(next());
    };
}

} // namespace

namespace PaymentVerdicts {

QString viewHistoryText()
{
    return QStringLiteral("View payment history");
}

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
    QString spoken = receipt.heading;
    const auto row = [&](const QString &name, const QString &value, const char *objectName) {
        QLabel *valueLabel = wrapped(value, TextSize::body, QFont::Medium, Colour::text, objectName);
        valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rows->addRow(styledLabel(name, TextSize::body, QFont::Normal, Colour::secondaryText), valueLabel);
        spoken += QStringLiteral(". ") + name + QStringLiteral(": ") + value;
    };
    row(QStringLiteral("Amount"), QStringLiteral("$ ") + readableAmountText(receipt.amount), "receiptAmount");
    row(QStringLiteral("Paid to"), receipt.payee, "receiptPayee");
    row(QStringLiteral("Date and time"),
        readableDate(receipt.paidAt.date()) + QStringLiteral(", ")
            + QLocale().toString(receipt.paidAt.time(), QLocale::ShortFormat),
        "receiptTime");
    if (!receipt.transactionId.isEmpty())
        row(QStringLiteral("Transaction ID"), receipt.transactionId, "receiptTransaction");
    column->addLayout(rows);
    if (!receipt.note.isEmpty()) {
        column->addWidget(
            wrapped(receipt.note, TextSize::caption, QFont::Normal, Colour::secondaryText, "verdictNote"));
        spoken += QStringLiteral(". ") + receipt.note;
    }
    body->setAccessibleName(spoken);
    body->setMaximumWidth(480);
    return Dialogs::showWithButtons(page, body, {QStringLiteral("Close"), viewHistoryText()},
                                    leadOn(page, client, std::move(next)));
}

ModalLayer *showNotConfirmed(QWidget *page, ServiceClient *client)
{
    QLabel *text = wrapped(paymentNotConfirmed, TextSize::subhead, QFont::Medium, Colour::warning, "verdictMessage");
    text->setAccessibleName(paymentNotConfirmed);
    text->setMaximumWidth(480);
    // The history is what the user should look at next, so its button has the focus.
    return Dialogs::showWithButtons(page, text, {QStringLiteral("Close"), viewHistoryText()}, leadOn(page, client, {}),
                                    1);
}

} // namespace PaymentVerdicts
