#include "billers/catalogue_widgets.h"

#include "toolkit/elided_label.h"
#include "toolkit/icons.h"
#include "toolkit/network_image.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/theme_follow.h"
#include "toolkit/top_rounded_panel.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace {

constexpr int cardRadius = 10;
constexpr int cardPadding = 2;

void paintFocus(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.setPen(QPen(Theme::linkBlue, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius, radius);
}

} // namespace

CategoryBar::CategoryBar(const QString &name, bool open, QWidget *parent) : QAbstractButton(parent)
{
    setText(name);
    setAccessibleName(name);
    setOpen(open);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(pixelFont(TextSize::body, QFont::DemiBold));
}

void CategoryBar::setOpen(bool open)
{
    m_open = open;
    setAccessibleDescription(open ? tr("Open") : tr("Closed"));
    update();
}

QSize CategoryBar::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()) + 100, 40};
}

void CategoryBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    painter.fillPath(topRoundedPath(area, 10), Theme::surface);
    if (hasFocus())
        paintFocus(painter, area, 8);

    const QRectF circle(12, (height() - 24) / 2.0, 24, 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::categoryMark);
    painter.drawEllipse(circle);
    Icons::paint(&painter, Icons::Kind::Add, Theme::onAccent, circle.adjusted(4, 4, -4, -4));

    const QRectF arrow(width() - 40, (height() - 28) / 2.0, 28, 28);
    Icons::paint(&painter, Icons::Kind::DropDown, Theme::ink, arrow);

    painter.setPen(Theme::ink);
    painter.setFont(font());
    const QRect label(48, 0, int(arrow.left()) - 56, height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text(), Qt::ElideRight, label.width()));
}

BillerCard::BillerCard(ServiceClient *client, const Billers &biller, QWidget *parent)
    : QAbstractButton(parent), m_biller(biller),
      m_logo(new NetworkImage(client, biller.logo_url, QSize(130, 90), this)),
      m_name(new ElidedLabel(biller.biller_name, this))
{
    setAccessibleName(biller.biller_name);
    setToolTip(plainToolTip(biller.biller_name));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    m_logo->setObjectName(QStringLiteral("cardLogo"));
    m_logo->setStretched(true);
    m_logo->setMinimumSize(1, 1);
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_name->setObjectName(QStringLiteral("cardName"));
    m_name->setFont(pixelFont(TextSize::tiny, QFont::Medium));
    setThemedColour(m_name, QPalette::WindowText, Theme::billerName);
    m_name->setMaxLines(2);
    m_name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize BillerCard::logoSize(int windowWidth, const QString &logoUrl)
{
    const bool wide = windowWidth >= 1051;
    if (!wide)
        return {130, 90};
    return logoUrl == NetworkImage::noMediaMarker() ? QSize(150, 110) : QSize(150, 130);
}

void BillerCard::fitLogo(int windowWidth)
{
    m_windowWidth = windowWidth;
    const QSize wanted = logoSize(windowWidth, m_biller.logo_url);
    const int inner = qMax(1, width() - 2 * cardPadding);
    // Only a window near its narrowest makes cards narrower than their logos.
    QSize logo(qMin(wanted.width(), qMax(1, width() - 2)), wanted.height());
    const QFontMetrics metrics = m_name->fontMetrics();
    const int lineHeight = metrics.lineSpacing();
    const int room = height() - 2 * (cardPadding + 2) - 4; // for the logo and the name together
    // A name that does not fit on one line wraps onto a second. Two lines are kept free whenever
    // the card has room for them, so that the logos of a row stand at one height whatever their
    // names; a short name in a card without that room takes one.
    const int needed = metrics.horizontalAdvance(m_biller.biller_name) <= inner ? 1 : 2;
    const int lines = qMax(needed, qMin(2, (room - logo.height()) / lineHeight));
    const int nameHeight = lines * lineHeight + 2;
    // In a card too small for both, the logo gives way (keeping its proportions): the name is
    // never drawn over it or below the card.
    if (logo.height() > room - nameHeight) {
        const int shrunk = qMax(1, room - nameHeight);
        logo = QSize(qMax(1, logo.width() * shrunk / logo.height()), shrunk);
    }
    // Logo and name sit together in the middle of the square card.
    const int top = qMax(cardPadding + 2, (height() - logo.height() - 4 - nameHeight) / 2);
    m_logo->setFixedSize(logo);
    m_logo->move((width() - logo.width()) / 2, top);
    m_name->setGeometry(cardPadding, top + logo.height() + 4, inner, nameHeight);
}

void BillerCard::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    fitLogo(m_windowWidth > 0 ? m_windowWidth : window()->width());
}

void BillerCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(1, 0, -1, -2);
    // A light shadow under the card, as of a card lifted a little off the page.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::shadowFar);
    painter.drawRoundedRect(card.translated(0, 2), cardRadius, cardRadius);
    painter.setBrush(Theme::shadowNear);
    painter.drawRoundedRect(card.translated(0, 1), cardRadius, cardRadius);
    painter.setBrush(isDown() ? Theme::pressedCard : Theme::surface);
    painter.drawRoundedRect(card, cardRadius, cardRadius);
    if (hasFocus())
        paintFocus(painter, card, cardRadius);
}

BillerGrid::BillerGrid(const QList<BillerCard *> &cards, int columns, QWidget *parent)
    : QWidget(parent), m_cards(cards), m_columns(qMax(1, columns))
{
    for (BillerCard *card : m_cards)
        card->setParent(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int BillerGrid::cellSize(int width) const
{
    return qMax(1, (width - (m_columns - 1) * spacing) / m_columns);
}

int BillerGrid::heightForWidth(int width) const
{
    const int rows = int((m_cards.size() + m_columns - 1) / m_columns);
    return rows == 0 ? 0 : rows * cellSize(width) + (rows - 1) * spacing;
}

QSize BillerGrid::sizeHint() const
{
    const int width = m_columns * 140 + (m_columns - 1) * spacing;
    return {width, heightForWidth(width)};
}

QSize BillerGrid::minimumSizeHint() const
{
    return {m_columns * 40, 0};
}

void BillerGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int cell = cellSize(width());
    const int windowWidth = window()->width();
    for (int i = 0; i < m_cards.size(); ++i) {
        BillerCard *card = m_cards.at(i);
        card->setGeometry((i % m_columns) * (cell + spacing), (i / m_columns) * (cell + spacing), cell, cell);
        card->fitLogo(windowWidth);
    }
}
