#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class ServiceClient;

// The wallet balance in one line, fetched when the display is created and again each time Back
// uncovers it: "Loading..." while the fetch runs (never a figure that is not the balance), "$ "
// and the balance (two decimals) when it ends. A balance that could not be fetched is
// not shown as a figure: the line says "Balance unavailable", with a "Try again" that fetches
// again. The look "blue" is the application's blue at 18 px; any other look is white at 15 px.
class WalletBalance : public QWidget {
    Q_OBJECT
public:
    WalletBalance(ServiceClient *client, const QString &look, QWidget *parent = nullptr);

    QString text() const;
    QToolButton *retryButton() const { return m_retry; }

    // In English; shown through tr().
    static constexpr const char *loadingText = QT_TR_NOOP("Loading...");
    static constexpr const char *failureText = QT_TR_NOOP("Balance unavailable");

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fetch();

    ServiceClient *m_client;
    QLabel *m_text;
    QToolButton *m_retry;
    bool m_loading = false;
    bool m_shownBefore = false;
};
