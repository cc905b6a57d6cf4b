#pragma once

#include <QLabel>

class ServiceClient;

// The wallet balance in one line of text, fetched when the display is created: "0.00" while the
// fetch runs, "$ " and the balance as received when it ends, "00.00" when it fails. The look
// "blue" is the application's blue at 18 px; any other look is white at 15 px.
class walletBalance : public QLabel {
    Q_OBJECT
public:
    walletBalance(ServiceClient *client, const QString &look, QWidget *parent = nullptr);

    static constexpr const char *loadingText = "0.00";
    static constexpr const char *failureText = "00.00";
};
