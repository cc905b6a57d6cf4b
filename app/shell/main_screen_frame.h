#pragma once

#include <QWidget>

class AppBar;
class BottomBar;
class ServiceClient;

// The frame of the four main screens: the app bar with its two unread counters on top, the drawer
// behind the menu button, the screen's body, and the bottom bar with `current` destination
// ("pay", "wallet", "bill" or "calendar") marked. Tab goes through the app bar, then the body's
// controls, then the bottom bar.
class MainScreenFrame : public QWidget {
    Q_OBJECT
public:
    MainScreenFrame(ServiceClient *client, const QString &current, QWidget *body, QWidget *parent = nullptr);

    QWidget *body() const { return m_body; }
    const QString &current() const { return m_current; }
    AppBar *appBar() const { return m_appBar; }
    BottomBar *bottomBar() const { return m_bottomBar; }

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void keepBottomBarLast();

    ServiceClient *m_client;
    QString m_current;
    QWidget *m_body;
    AppBar *m_appBar;
    BottomBar *m_bottomBar;
};
