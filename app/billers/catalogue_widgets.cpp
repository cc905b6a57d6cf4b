#include "billers/catalogue_widgets.h"

#include "toolkit/app_style.h"
#include "toolkit/elided_label.h"
#include "toolkit/icons.h"
#include "toolkit/network_image.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/top_rounded_panel.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace {

constexpr int cardRadius = 10;
constexpr int cardPadding = 2;

void paintFocus(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.setPen(QPen(Theme::link(), 2));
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
    painter.fillPath(topRoundedPath(area, 10), Theme::surface());
    if (hasFocus())
        paintFocus(painter, area, 8);

    const QRectF circle(12, (height() - 24) / 2.0, 24, 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::inverseGround());
    painter.drawEllipse(circle);
    Icons::paint(&painter, Icons::Kind::Add, Theme::onAccent(), circle.adjusted(4, 4, -4, -4));

    const QRectF arrow(width() - 40, (height() - 28) / 2.0, 28, 28);
    Icons::paint(&painter, Icons::Kind::DropDown, Theme::text(), arrow);

    painter.setPen(Theme::text());
    painter.setFont(font());
    const QRect label(48, 0, int(arrow.left()) - 56, height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text(), Qt::ElideRight, label.width()));
}

BillerCard::BillerCard(ServiceClient *client, const Billers &biller, QWidget *parent)
    : QAbstractButton(parent), m_biller(biller),
      m_logo(new NetworkImage(client, biller.logo_url, QSize(130, 90), this, NetworkImage::Fetch::WhenDrawn)),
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
    setTone(m_name, Colour::success);
    m_name->setMaxLines(2);
    m_name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BillerCard::setBiller(const Billers &biller)
{
    const bool sameLogo = biller.logo_url == m_biller.logo_url;
    m_biller = biller;
    setAccessibleName(biller.biller_name);
    setToolTip(plainToolTip(biller.biller_name));
    m_name->setText(biller.biller_name);
    if (!sameLogo)
        m_logo->setAddress(biller.logo_url);
    setDown(false);
    if (m_windowWidth > 0)
        fitLogo(m_windowWidth);
    update();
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
    painter.setBrush(Theme::shadow());
    painter.drawRoundedRect(card.translated(0, 2), cardRadius, cardRadius);
    painter.setBrush(Theme::shadow());
    painter.drawRoundedRect(card.translated(0, 1), cardRadius, cardRadius);
    painter.setBrush(isDown() ? Theme::well() : Theme::surface());
    painter.drawRoundedRect(card, cardRadius, cardRadius);
    if (hasFocus())
        paintFocus(painter, card, cardRadius);
}

BillerGrid::BillerGrid(ServiceClient *client, const QList<Billers> &billers, int columns, QWidget *parent)
    : QWidget(parent), m_client(client), m_billers(billers), m_columns(qMax(1, columns))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void BillerGrid::setBillers(const QList<Billers> &billers)
{
    const int focused = focusedIndex();
    m_billers = billers;
    // A focused card past the new end hands the focus to the new last card, as a rebuilt grid did.
    if (focused >= count() && count() > 0)
        build(count() - 1)->setFocus(Qt::OtherFocusReason);
    const auto built = m_built;
    for (auto it = built.constBegin(); it != built.constEnd(); ++it) {
        if (it.key() < count())
            it.value()->setBiller(m_billers.at(it.key()));
        else
            recycle(it.value());
    }
    updateGeometry();
    layoutCards();
}

int BillerGrid::cellSize(int width) const
{
    return qMax(1, (width - (m_columns - 1) * spacing) / m_columns);
}

int BillerGrid::heightForWidth(int width) const
{
    const int rows = (count() + m_columns - 1) / m_columns;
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

int BillerGrid::indexOf(const QWidget *card) const
{
    for (auto it = m_built.constBegin(); it != m_built.constEnd(); ++it) {
        if (it.value() == card)
            return it.key();
    }
    return -1;
}

int BillerGrid::focusedIndex() const
{
    QWidget *focused = QApplication::focusWidget();
    while (focused && focused->parentWidget() != this)
        focused = focused->parentWidget();
    return focused ? indexOf(focused) : -1;
}

// The part of the grid that the window shows: its own rectangle cut by each of its ancestors'
// (a scrolling page's viewport among them).
QRect BillerGrid::sight() const
{
    QRect seen = rect();
    for (const QWidget *ancestor = parentWidget(); ancestor && !seen.isEmpty(); ancestor = ancestor->parentWidget()) {
        seen &= QRect(mapFrom(ancestor, QPoint(0, 0)), ancestor->size());
        if (ancestor->isWindow())
            break;
    }
    return seen;
}

// A page scrolls by moving the widget that holds the grid, and a window resize reaches the grid
// only when its own size changes: the grid hears of both from its ancestors.
void BillerGrid::watchAncestors()
{
    for (const QPointer<QWidget> &watched : std::as_const(m_watched)) {
        if (watched)
            watched->removeEventFilter(this);
    }
    m_watched.clear();
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_watched.append(ancestor);
        if (ancestor->isWindow())
            break;
    }
}

bool BillerGrid::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        watchAncestors();
        layoutCards();
        break;
    case QEvent::Move:
        layoutCards();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool BillerGrid::eventFilter(QObject *, QEvent *event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible())
        layoutCards();
    return false;
}

void BillerGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCards();
}

void BillerGrid::layoutCards()
{
    const int cell = cellSize(width());
    const int step = cell + spacing;
    const int rows = (count() + m_columns - 1) / m_columns;
    QList<int> wanted;
    const QRect seen = sight();
    if (!seen.isEmpty() && rows > 0) {
        // A row more above and below, so that a short scroll shows cards already drawn.
        const int firstRow = qMax(0, seen.top() / step - 1);
        const int lastRow = qMin(rows - 1, seen.bottom() / step + 1);
        for (int index = firstRow * m_columns; index < qMin(count(), (lastRow + 1) * m_columns); ++index)
            wanted.append(index);
    }
    for (int pinned : {0, count() - 1, focusedIndex()}) {
        if (pinned >= 0 && pinned < count() && !wanted.contains(pinned))
            wanted.append(pinned);
    }

    const auto built = m_built;
    for (auto it = built.constBegin(); it != built.constEnd(); ++it) {
        if (!wanted.contains(it.key()))
            recycle(it.value());
    }
    const int windowWidth = window()->width();
    const bool resized = cell != m_placedCell || windowWidth != m_placedWindowWidth;
    m_placedCell = cell;
    m_placedWindowWidth = windowWidth;
    bool added = false;
    for (int index : std::as_const(wanted)) {
        BillerCard *card = m_built.value(index);
        if (!card) {
            card = build(index);
            added = true;
        } else if (resized) {
            place(card, index);
        }
    }
    if (added)
        chainTabOrder();
}

BillerCard *BillerGrid::build(int index)
{
    if (BillerCard *card = m_built.value(index))
        return card;
    BillerCard *card = nullptr;
    if (!m_spare.isEmpty()) {
        card = m_spare.takeLast();
        card->setBiller(m_billers.at(index));
    } else {
        card = new BillerCard(m_client, m_billers.at(index), this);
        card->setObjectName(QStringLiteral("billerCard"));
        connect(card, &BillerCard::clicked, this, [this, card] {
            if (const int at = indexOf(card); at >= 0)
                emit billerClicked(at);
        });
    }
    m_built.insert(index, card);
    place(card, index);
    card->show();
    return card;
}

void BillerGrid::place(BillerCard *card, int index)
{
    const int cell = cellSize(width());
    const QRect cellRect((index % m_columns) * (cell + spacing), (index / m_columns) * (cell + spacing), cell, cell);
    if (card->geometry() != cellRect)
        card->setGeometry(cellRect);
    card->fitLogo(window()->width());
}

void BillerGrid::recycle(BillerCard *card)
{
    m_built.remove(indexOf(card));
    card->hide();
    m_spare.append(card);
}

BillerCard *BillerGrid::showCard(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    BillerCard *card = build(index);
    chainTabOrder();
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *page = qobject_cast<QScrollArea *>(ancestor)) {
            page->ensureWidgetVisible(card);
            break;
        }
    }
    return card;
}

void BillerGrid::setTabAnchor(QWidget *anchor)
{
    m_tabAnchor = anchor;
    chainTabOrder();
}

void BillerGrid::chainTabOrder()
{
    QWidget *previous = m_tabAnchor;
    for (BillerCard *card : std::as_const(m_built)) {
        if (previous)
            QWidget::setTabOrder(previous, card);
        previous = card;
    }
}

// Tab and Shift+Tab walk every biller, built or not; from the first and the last card they leave
// the grid along the window's own order.
bool BillerGrid::focusNextPrevChild(bool next)
{
    const int index = focusedIndex();
    const int neighbour = next ? index + 1 : index - 1;
    if (index >= 0 && neighbour >= 0 && neighbour < count()) {
        BillerCard *card = build(neighbour);
        card->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        showCard(neighbour);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

CatalogueResults::CatalogueResults(const QList<Category> *catalogue, QObject *parent)
    : QAbstractListModel(parent), m_catalogue(catalogue)
{
}

void CatalogueResults::setMatches(const QList<CatalogueMatch> &matches)
{
    beginResetModel();
    m_matches = matches;
    endResetModel();
}

int CatalogueResults::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_matches.size());
}

const Billers *CatalogueResults::billerAt(int row) const
{
    if (row < 0 || row >= m_matches.size())
        return nullptr;
    const CatalogueMatch &match = m_matches.at(row);
    if (match.category < 0 || match.category >= m_catalogue->size())
        return nullptr;
    const QList<Billers> &billers = m_catalogue->at(match.category).category_billers;
    return match.biller >= 0 && match.biller < billers.size() ? &billers.at(match.biller) : nullptr;
}

QVariant CatalogueResults::data(const QModelIndex &index, int role) const
{
    const Billers *biller = billerAt(index.row());
    if (!biller)
        return {};
    const QString &category = m_catalogue->at(m_matches.at(index.row()).category).category_name;
    switch (role) {
    case Qt::DisplayRole:
        return biller->biller_name.simplified();
    case CategoryNameRole:
        return category.simplified();
    case Qt::ToolTipRole:
        return plainToolTip(biller->biller_name);
    case Qt::AccessibleTextRole:
        return tr("%1, in %2").arg(biller->biller_name, category);
    default:
        return {};
    }
}

QSize CatalogueResultDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {200, rowHeight};
}

void CatalogueResultDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF row = QRectF(option.rect).adjusted(1, 1, -1, -1);
    painter->setPen(Qt::NoPen);
    painter->setBrush((option.state & QStyle::State_Selected) ? Theme::selection() : Theme::surface());
    painter->drawRoundedRect(row, 6, 6);
    if (option.state & QStyle::State_HasFocus)
        paintFocus(*painter, row, 6);

    const QRect text = option.rect.adjusted(12, 0, -12, 0);
    const QFont nameFont = pixelFont(TextSize::subhead, QFont::Medium);
    const QFont categoryFont = pixelFont(TextSize::caption);
    // The category takes at most a third of the row; the name has the rest.
    const QString category = index.data(CatalogueResults::CategoryNameRole).toString();
    const QFontMetrics categoryMetrics(categoryFont);
    const int categoryWidth = qMin(categoryMetrics.horizontalAdvance(category) + 4, text.width() / 3);
    painter->setFont(categoryFont);
    painter->setPen(Theme::secondaryText());
    painter->drawText(QRect(text.right() - categoryWidth, text.top(), categoryWidth, text.height()),
                      Qt::AlignVCenter | Qt::AlignRight,
                      categoryMetrics.elidedText(category, Qt::ElideRight, categoryWidth));
    painter->setFont(nameFont);
    painter->setPen(Theme::text());
    const int nameWidth = qMax(0, text.width() - categoryWidth - 16);
    painter->drawText(QRect(text.left(), text.top(), nameWidth, text.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      QFontMetrics(nameFont).elidedText(index.data().toString(), Qt::ElideRight, nameWidth));
    painter->restore();
}
