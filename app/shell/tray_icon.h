#pragma once

#include "models/billers.h"
#include "models/bills_due.h"

#include <QDate>
#include <QList>
#include <QObject>

class QMenu;
class QSystemTrayIcon;

// The client's icon in the desktop's tray, where the desktop has one. While the window is signed
// in (SignInState), its tooltip counts the bills overdue and due this week, and its menu lists them
// (each opens its payment) above "Open Orvotally" and "Quit"; otherwise it shows nothing of the
// user: the tooltip is the application's name and the menu has only those two entries.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    // Shows the icon when the desktop has a tray; false when it has none.
    bool show();
    QSystemTrayIcon *icon() const { return m_icon; }
    QMenu *menu() const { return m_menu; }

    // The bills overdue or due soon (BillsDue::pending), as of `today`; not kept while the window
    // is not signed in.
    void showDueSoon(const QList<BillerRecord> &bills, const QDate &today);

    // "No bills due this week", "1 bill due this week", "2 bills overdue", "1 overdue, 2 due this
    // week".
    static QString dueSoonSummary(BillsDue::Count count);

signals:
    void payRequested(const BillerRecord &biller);
    void openRequested();
    void quitRequested();

private:
    void showNothingOfTheUser();
    void rebuildMenu();

    QSystemTrayIcon *m_icon;
    QMenu *m_menu;
    QList<BillerRecord> m_bills;
    QDate m_today;
};
