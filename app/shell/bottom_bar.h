#pragma once

#include <QWidget>

class QAbstractButton;
class ServiceClient;

// The bottom bar of the main screens: four round buttons, "Payments", "Orvo Wallet",
// "Bill Profile" and "Calendar", the current destination's on a teal circle. Every tap pushes a
// fresh screen, the current one's included.
class BottomBar : public QWidget {
    Q_OBJECT
public:
    // `current` is "pay", "wallet", "bill" or "calendar".
    BottomBar(ServiceClient *client, const QString &current, QWidget *parent = nullptr);

    const QString &current() const { return m_current; }
    // The button with this destination key, or nullptr.
    QAbstractButton *button(const QString &key) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ServiceClient *m_client;
    QString m_current;
};
