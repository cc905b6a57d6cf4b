#pragma once

#include "core/async_result.h"
#include "models/card_payments.h"
#include "payments/credit_card_form.h"
#include "toolkit/secondary_page.h"
#include "toolkit/theme.h"

#include <QColor>
#include <QPointer>

#include <functional>

class CreditCardWidget;
class ModalLayer;
class PaymentHold;
class QPushButton;
class ServiceClient;

// What one card checkout says and does; the rest of the page is shared.
struct CheckoutSetup {
    QString title;
    QString payButtonText;
    // Sends the charge for the card as typed (spaces out of the number, the expiry split at "/").
    std::function<Task<ChargeVerdict>(QObject *context, const CardDetails &card, const ChargeSending &sending)> charge;
    // What the receipt shows: the amount charged and who it went to ("Orvo Wallet" for a top-up).
    QString amount;
    QString payee;
    QString receiptTitle; // "Payment receipt" when empty
    QString successMessage;
    Colour successColour = Colour::success;
    QString failureMessage;
    // The screen pushed once the success dialog has been closed.
    std::function<QWidget *()> destination;
};

// A page on which the user pays by card: a live card preview over the card form, and a pay
// button that validates the form, charges the card under the progress dialog "Processing payment
// ..." and shows the verdict. While the charge is outstanding the user cannot leave the page
// (PaymentHold). A declined card stays in the form for another try. A success, or a charge whose
// outcome is unknown, wipes the card at once; a success shows the receipt, takes the page out of
// the navigation stack and leads on, once its dialog is closed, to the setup's destination. The
// back button leads to a new bill profile in the page's place, so no back action ever returns to a
// filled, armed checkout.
//
// The card lives in the form's fields until the verdict and in the one request; the page's own
// copy is wiped as soon as the request is built.
class CardCheckoutPage : public SecondaryPage {
    Q_OBJECT
public:
    CardCheckoutPage(ServiceClient *client, CheckoutSetup setup, QWidget *parent = nullptr);
    ~CardCheckoutPage() override;

    // Copies the form's model after every change, so that the preview follows the typing.
    void onCreditCardModelChange(const CreditCardModel &model);

    CreditCardForm *form() const { return m_form; }
    CreditCardWidget *preview() const { return m_preview; }
    QPushButton *payButton() const { return m_pay; }

    static constexpr Colour failureTone = Colour::danger;

protected:
    ServiceClient *m_client;

private:
    void pay();
    void showVerdict(const AsyncResult<ChargeVerdict> &verdict);
    void closeProgress();
    void wipeCard();
    void leaveFor(QWidget *screen);
    QWidget *verdictLabel(const QString &text, Colour color, const QString &reason = {}) const;

    CheckoutSetup m_setup;
    CreditCardModel m_card;
    CreditCardForm *m_form;
    CreditCardWidget *m_preview;
    QPushButton *m_pay;
    QPointer<ModalLayer> m_progress;
    QPointer<PaymentHold> m_hold;
};
