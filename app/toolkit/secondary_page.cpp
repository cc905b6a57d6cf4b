/*
 * Builds a page with a coloured header strip above a scrolling body. The constructor lays out both
 * and keeps their layouts, so that more rows can be added under the title or in the body later. A
 * press on the back button is announced first and then, unless marked as handled, pops the
 * navigator.
 */
#include "toolkit/secondary_page.h"

#include "toolkit/app_style.h"
#include "toolkit/elided_label.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/page_scroll.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

SecondaryPage::SecondaryPage(const QString &title, QWidget *parent) : QWidget(parent)
{
    setGround(this, Colour::ground);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("headerStrip"));
    setGround(strip, Colour::brand);
    m_header = new QVBoxLayout(strip);
    m_header->setContentsMargins(8, 8, 16, 12);
    auto *row = new QHBoxLayout;
    m_back = new QToolButton;
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setIcon(Icons::icon(Icons::Kind::ArrowBack, Colour::onAccent));
    m_back->setToolTip(tr("Back"));
    m_back->setAccessibleName(tr("Back"));
    m_back->setAutoRaise(true);
    m_back->setIconSize(QSize(24, 24));
    setLook(m_back, "stripButton");
    // A long title (a biller's name) is cut with an ellipsis rather than widening the window.
    m_title = new ElidedLabel(title);
    m_title->setFont(pixelFont(TextSize::pageTitle, QFont::DemiBold));
    setTone(m_title, Colour::onAccent);
    m_title->setTextInteractionFlags(Qt::NoTextInteraction);
    row->addWidget(m_back);
    // The title takes the width the button leaves.
    row->addWidget(m_title, 1);
    m_header->addLayout(row);
    outer->addWidget(strip);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("pageBody"));
    setGround(content, Colour::ground);
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(16, 16, 16, 16);
    m_body->setSpacing(12);
    // Only the body is inside the scroll area, so the strip stays in place while the content
    // moves.
    outer->addWidget(pageScrollArea(content), 1);

    connect(m_back, &QToolButton::clicked, this, [this] {
        emit backRequested();
        // Read after the signal, so directly connected slots have already run. Without a navigator
        // the press only emits the signal.
        if (!m_backHandled) {
            if (Navigator *navigator = Navigator::of(this))
                navigator->pop();
        }
    });
}

// Returns the empty column inside the new card for the caller to fill; the layout belongs to the
// card.
QVBoxLayout *SecondaryPage::addMiddleCard(int height)
{
    auto *card = new RoundedPanel(Colour::surface, 10);
    card->setObjectName(QStringLiteral("middleCard"));
    card->setFixedHeight(height);
    // Equal stretches centre the card in the spare height. Each call adds its own pair, so two
    // cards split that height 1:2:1.
    m_body->addStretch(1);
    m_body->addWidget(card);
    m_body->addStretch(1);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 16, 20, 16);
    return column;
}
