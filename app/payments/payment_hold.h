#pragma once

#include <QObject>
#include <QPointer>

class Navigator;
class QWidget;

// Keeps the user on a payment's page while the payment waits for its verdict: every way of
// leaving (Back, Alt+Left, the mouse's back button, the header's back control, a reminder's or the
// tray's "Pay now") is refused with "A payment is being processed", and closing the window asks
// first. So the verdict always reaches the page that shows it. The hold ends when this object
// goes (delete it when the verdict is in) or with its page.
class PaymentHold : public QObject {
    Q_OBJECT
public:
    explicit PaymentHold(QWidget *page);
    ~PaymentHold() override;

    static QString text();

private:
    QPointer<Navigator> m_navigator;
};
