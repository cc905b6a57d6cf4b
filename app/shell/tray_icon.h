#pragma once

#include "models/billers.h"

#include <QDate>
#include <QList>
#include <QObject>

class QMenu;
class QSystemTrayIcon;

// The client's icon in the desktop's tray, where the desktop has one: its tooltip counts the bills
// due this week, and its menu lists them (each opens its payment), "Open Orvotally" and "Quit".
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    // Shows the icon when the desktop has a tray; false when it has none.
    bool show();
    QSystemTrayIcon *icon() const { return m_icon; }
    QMenu *menu() const { return m_menu; }

    // The bills due soon (overdue ones included), as of `today`.
    void showDueSoon(const QList<MyBillers> &bills, const QDate &today);

    // "1 bill due this week", "3 bills due this week", "No bills due this week".
    static QString dueSoonSummary(int count);

signals:
    void payRequested(const MyBillers &biller);
    void openRequested();
    void quitRequested();

private:
    void rebuildMenu();

    QSystemTrayIcon *m_icon;
    QMenu *m_menu;
    QList<MyBillers> m_bills;
    QDate m_today;
};
