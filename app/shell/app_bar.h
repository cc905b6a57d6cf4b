#pragma once

#include <QWidget>

class CountBadge;
class QToolButton;
class ServiceClient;

// The app bar of the main screens: the menu button that opens the host's drawer, the logo, and
// the messages (blue) and notifications (amber) buttons with their unread counts. The counts are
// fetched with "getCount" when the bar is created and show "0" until, and unless, an answer
// gives them. Each button opens its inbox card in a popup route; when that route closes, however
// it closes, both counts are fetched again, since what the user read there is no longer unread.
// A later fetch that fails leaves the counts shown; an answer overtaken by a later fetch is
// dropped.
class AppBar : public QWidget {
    Q_OBJECT
public:
    explicit AppBar(ServiceClient *client, QWidget *parent = nullptr);

    static constexpr int preferredHeight = 56;
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), preferredHeight}; }

    QToolButton *menuButton() const { return m_menu; }
    CountBadge *messagesBadge() const { return m_messages; }
    CountBadge *notificationsBadge() const { return m_notifications; }

signals:
    void menuRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fetchCounts();
    void openInbox(const QString &kind);

    ServiceClient *m_client;
    QToolButton *m_menu;
    CountBadge *m_messages;
    CountBadge *m_notifications;
    int m_countRound = 0;
};
