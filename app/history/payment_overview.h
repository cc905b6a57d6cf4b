#pragma once

#include "models/payment_history.h"

#include <QWidget>

class FetchArea;
class InfoCard;
class OverviewBreakdown;
class ServiceClient;

// The overview cards: "Total Paid", "Last Month" and "Pending Bills" under the heading "Overview",
// and under them the chart of what was paid in each of the last twelve months. Under a card whose
// total leaves payments out, a note says how many and why. Each View opens the history page on
// the whole history: "All dates" for Total Paid, "Last month" for Last Month.
class PaymentOverview : public QWidget {
    Q_OBJECT
public:
    // `today` is the current local date: "Last Month" is the calendar month before its month.
    PaymentOverview(const QList<PaymentHistory> &all, const QDate &today, double windowHeight,
                    QWidget *parent = nullptr);

    void setWindowHeight(double windowHeight);
    // Fills the Pending Bills card from the bill profile, and lets its View open the profile.
    void followPendingBills(ServiceClient *client);

private:
    // The history page on top of the navigator, or nothing outside one.
    OverviewBreakdown *openHistory(const QList<PaymentHistory> &payments, const QString &subtitle);
};

// The "Payment Overview" tab: fetches the history when it is created, shows a spinner until the
// answer, then the cards; a failed fetch shows what went wrong and "Try again".
class PaymentOverviewTab : public QWidget {
    Q_OBJECT
public:
    PaymentOverviewTab(ServiceClient *client, int windowHeight, QWidget *parent = nullptr);

    // The payments screen passes the window height on as the window is resized.
    void setWindowHeight(int windowHeight);
    int windowHeight() const { return m_windowHeight; }

private:
    ServiceClient *m_client;
    FetchArea *m_area;
    int m_windowHeight;
};
