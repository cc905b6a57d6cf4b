#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class ServiceClient;

// The drawer of the main screens: the stored e-mail address with "Manage Profile", the help
// entries, and "Logout" at the bottom. Every entry closes the drawer first, then pushes its page
// over the host screen.
class NavigationDrawer : public QWidget {
    Q_OBJECT
public:
    explicit NavigationDrawer(ServiceClient *client, QWidget *parent = nullptr);

    // Opens a drawer over the page that holds `host`, sliding in from the leading edge.
    static NavigationDrawer *open(QWidget *host, ServiceClient *client);

    // An ElidedLabel: text() is the whole address however narrow the drawer.
    QLabel *emailLabel() const { return m_email; }
    // The entry whose text is `text` ("Manage Profile", "FAQs", ...), or nullptr.
    QAbstractButton *entry(const QString &text) const;

    // The list area below the header is the window's height less this.
    static constexpr int headerHeight = 150;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void closeThenPush(const std::function<QWidget *()> &page);

    ServiceClient *m_client;
    QLabel *m_email;
};
