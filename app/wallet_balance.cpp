/*
 * Shows the loading text at once and asks for the balance last, so font and colour are already set
 * when the callback replaces the text.
 */
#include "wallet_balance.h"

#include "money.h"
#include "text.h"
#include "theme.h"
#include "wallet.h"

walletBalance::walletBalance(ServiceClient *client, const QString &look, QWidget *parent)
    : QLabel(QString::fromLatin1(loadingText), parent)
{
    setObjectName(QStringLiteral("walletBalance"));
    setTextFormat(Qt::PlainText);
    // The match is exact and case-sensitive: "Blue" gives the white look.
    const bool blue = look == QLatin1String("blue");
    setFont(pixelFont(blue ? 18 : 15, QFont::Medium));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, blue ? Theme::linkBlue : QColor(Qt::white));
    setPalette(palette);

    getWalletBalance(client).onFinished(this, [this](const AsyncResult<QString> &balance) {
        setText(balance.isDone() ? QStringLiteral("$ ") + moneyText(balance.value()) : QString::fromLatin1(failureText));
    });
}
