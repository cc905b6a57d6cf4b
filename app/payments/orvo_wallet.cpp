/*
 * Lays out the wallet page as a coloured header above a light, scrolling area, all inside a
 * MainScreenFrame that fills the widget. The header and the balance card are built by separate
 * methods, each of which makes its own WalletBalance and its own button and stores them for the
 * accessors. Both buttons end in openTopUp, which leaves the rest to EnterAmountCard.
 */
#include "payments/orvo_wallet.h"

#include "payments/enter_amount_card.h"
#include "payments/wallet_balance.h"
#include "shell/main_screen_frame.h"
#include "toolkit/app_style.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/page_scroll.h"
#include "toolkit/popup_card_route.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/top_rounded_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The client is stored before the body runs, because the two build methods pass it to their
// balance displays. m_scaffold has no default value and is set near the end, so scaffold() must
// not be used from the build methods.
OrvoWallet::OrvoWallet(ServiceClient *client, QWidget *parent) : QWidget(parent), m_client(client)
{
    setObjectName(QStringLiteral("OrvoWallet"));
    auto *body = new TopRoundedPanel(Colour::brand, 16);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    auto *light = new QWidget;
    light->setObjectName(QStringLiteral("walletContent"));
    setGround(light, Colour::ground);
    auto *lightColumn = new QVBoxLayout(light);
    lightColumn->setContentsMargins(16, 20, 16, 16);
    lightColumn->setSpacing(16);
    auto *invitation = styledLabel(tr("Add funds to your Orvo Wallet to make payments \nsmooth and easy."),
                                   TextSize::body, QFont::Medium, Colour::text);
    invitation->setObjectName(QStringLiteral("invitation"));
    lightColumn->addWidget(invitation);
    lightColumn->addWidget(buildBalanceCard());
    // When the view is taller than the content, the stretch holds the invitation and the card at
    // the top.
    lightColumn->addStretch(1);

    // Only the light part is inside the scroll area; the header was added to the column before it
    // and stays in place. The stretch factor of 1 gives the area all the height that the header
    // leaves.
    column->addWidget(pageScrollArea(light), 1);

    // The frame takes the finished body as an argument, so it is created after everything inside
    // the body.
    m_scaffold = new MainScreenFrame(client, QStringLiteral("wallet"), body);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
}

QWidget *OrvoWallet::buildHeader()
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("walletHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 16, 16, 16);
    row->addWidget(styledLabel(tr("Orvo Wallet"), TextSize::largeTitle, QFont::DemiBold, Colour::onAccent), 0,
                   Qt::AlignVCenter);
    row->addStretch(1);

    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    auto *balanceRow = new QHBoxLayout;
    // The gap before the amount is the space at the end of "Balance: ", so a translation has to
    // keep that space.
    balanceRow->setSpacing(0);
    balanceRow->addStretch(1);
    balanceRow->addWidget(styledLabel(tr("Balance: "), TextSize::body, QFont::Medium, Colour::onAccent));
    m_headerBalance = new WalletBalance(m_client, QStringLiteral("white"));
    balanceRow->addWidget(m_headerBalance);
    right->addLayout(balanceRow);

    auto *addFunds = new QToolButton;
    addFunds->setObjectName(QStringLiteral("headerAddFunds"));
    addFunds->setText(tr("Add Funds"));
    addFunds->setIcon(Icons::icon(Icons::Kind::Add, Colour::onAccent));
    addFunds->setIconSize(QSize(18, 18));
    addFunds->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addFunds->setAutoRaise(true);
    addFunds->setCursor(Qt::PointingHandCursor);
    addFunds->setFont(pixelFont(TextSize::body, QFont::Medium));
    setLook(addFunds, "stripButton");
    connect(addFunds, &QToolButton::clicked, this, &OrvoWallet::openTopUp);
    // The member is a QAbstractButton because this control is a QToolButton and the card's is a
    // QPushButton. The local variable keeps the concrete type for the calls that only a tool
    // button has.
    m_headerAddFunds = addFunds;
    right->addWidget(addFunds, 0, Qt::AlignRight);
    row->addLayout(right);
    return header;
}

QWidget *OrvoWallet::buildBalanceCard()
{
    auto *card = new RoundedPanel(Colour::surface, 12);
    card->setObjectName(QStringLiteral("balanceCard"));
    // The height is fixed, and the stretch above the button takes what the content leaves over, so
    // the button sits at the bottom of the card.
    card->setFixedHeight(165);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 14, 20, 14);
    column->setSpacing(6);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(styledLabel(tr("My Orvo Wallet Balance"), TextSize::heading, QFont::DemiBold, Colour::text));
    titleRow->addStretch(1);
    auto *walletIcon = new IconLabel(Icons::Kind::Wallet, Colour::link, 28);
    titleRow->addWidget(walletIcon);
    column->addLayout(titleRow);
    column->addWidget(styledLabel(tr("Available:"), TextSize::subhead, QFont::Normal, Colour::secondaryText));
    m_cardBalance = new WalletBalance(m_client, QStringLiteral("blue"));
    column->addWidget(m_cardBalance);
    column->addStretch(1);

    auto *addFunds = new QPushButton(tr("Add Funds"));
    addFunds->setObjectName(QStringLiteral("cardAddFunds"));
    addFunds->setCursor(Qt::PointingHandCursor);
    setLook(addFunds, "filledButton");
    connect(addFunds, &QPushButton::clicked, this, &OrvoWallet::openTopUp);
    m_cardAddFunds = addFunds;
    // The alignment keeps the button at its own width; without it the column would stretch the
    // button across the card.
    column->addWidget(addFunds, 0, Qt::AlignLeft);
    return card;
}

// Neither control is a hero: the popup appears in place rather than growing out of the control.
void OrvoWallet::openTopUp()
{
    // The returned route is not kept: this page takes no further part in the top-up.
    EnterAmountCard::openWalletTopUp(this, m_client);
}
