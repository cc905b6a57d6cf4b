/*
 * Builds a page frame of two stacked parts: a header strip with the back button and title, and a
 * scrolling body that takes the remaining height. The constructor sets up both and keeps their
 * columns, m_header and m_body, for later additions. A click on the back button emits
 * backRequested() and then pops the navigator, unless the page was told that back is handled
 * elsewhere.
 */
#include "toolkit/secondary_page.h"

#include "toolkit/elided_label.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/page_scroll.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/theme_follow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

SecondaryPage::SecondaryPage(const QString &title, QWidget *parent) : QWidget(parent)
{
    // Qt fills a child widget's background from its palette only with this on, so the Window
    // colour set next depends on it.
    setAutoFillBackground(true);
    setThemedColour(this, QPalette::Window, Theme::pageBody);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Made without a parent; adding it to the outer layout below makes the page its owner.
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("headerStrip"));
    strip->setAutoFillBackground(true);
    setThemedColour(strip, QPalette::Window, Theme::headerStrip);
    m_header = new QVBoxLayout(strip);
    m_header->setContentsMargins(8, 8, 16, 12);
    auto *row = new QHBoxLayout;
    m_back = new QToolButton;
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setIcon(Icons::icon(Icons::Kind::ArrowBack, Theme::onAccent));
    m_back->setToolTip(tr("Back"));
    m_back->setAccessibleName(tr("Back"));
    m_back->setAutoRaise(true);
    m_back->setIconSize(QSize(24, 24));
    setThemedStyleSheet(m_back, u"QToolButton { color: @onAccent; border: none; padding: 4px; }"
                                "QToolButton:focus { background: @onAccentFocus; border-radius: 4px; }");
    // A long title (a biller's name) is cut with an ellipsis rather than widening the window.
    m_title = new ElidedLabel(title);
    m_title->setFont(pixelFont(TextSize::pageTitle, QFont::DemiBold));
    setThemedColour(m_title, QPalette::WindowText, Theme::onAccent);
    m_title->setTextInteractionFlags(Qt::NoTextInteraction);
    row->addWidget(m_back);
    // The stretch gives the title all the width that the button leaves.
    row->addWidget(m_title, 1);
    m_header->addLayout(row);
    outer->addWidget(strip);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("pageBody"));
    content->setAutoFillBackground(true);
    setThemedColour(content, QPalette::Window, Theme::pageBody);
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(16, 16, 16, 16);
    m_body->setSpacing(12);
    // Only the body has a stretch, so extra height goes to it and not to the header strip.
    outer->addWidget(pageScrollArea(content), 1);

    connect(m_back, &QToolButton::clicked, this, [this] {
        emit backRequested();
        // The flag is read after the signal, so a slot can still call setBackHandled() during the
        // same click and stop the pop.
        if (!m_backHandled) {
            if (Navigator *navigator = Navigator::of(this))
                navigator->pop();
        }
    });
}

QVBoxLayout *SecondaryPage::addMiddleCard(int height)
{
    auto *card = new RoundedPanel(Theme::surface, 10);
    card->setObjectName(QStringLiteral("middleCard"));
    card->setFixedHeight(height);
    // Equal stretches above and below share the spare height, which centres the card in the room
    // that other items in the body leave.
    m_body->addStretch(1);
    m_body->addWidget(card);
    m_body->addStretch(1);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 16, 20, 16);
    return column;
}
