/*
 * Paints the catalogue's category bars, its grid of biller cards and its search results, and turns
 * presses and keys on the grid into a chosen row. At each resize the grid view works out one
 * square cell size and hands it to the delegate as well as to its own layout, so the two stay in
 * step. Painting a card lays it out, looks in the ImageCache for its logo and starts a load when
 * it is missing; the answer just asks the view to repaint that cell. View and delegate both hold
 * the pressed card. Search results keep positions in the catalogue, not copies.
 */
#include "billers/catalogue_widgets.h"

#include "core/service_client.h"
#include "toolkit/elided_label.h"
#include "toolkit/icons.h"
#include "toolkit/image_cache.h"
#include "toolkit/network_image.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/top_rounded_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>

namespace {

constexpr int cardRadius = 10;
// Free space at each side of the name; above and below the content layOut() keeps 2 pixels more.
constexpr int cardPadding = 2;

// The outline is drawn 1 pixel inside `rect`: a 2-pixel pen straddles its path, so its outer half
// would otherwise fall outside the rectangle and be clipped.
void paintFocus(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.setPen(QPen(Theme::link(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius, radius);
}

// The address of a logo to fetch, or an empty address when there is none to fetch (the "no image"
// marker, a relative or broken address).
QUrl fetchableLogo(const QString &address)
{
    const QUrl url(address);
    // Every reason not to fetch ends in the same empty address, so callers need only test
    // isEmpty().
    return address == NetworkImage::noMediaMarker() || !url.isValid() || url.isRelative() ? QUrl() : url;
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
    // The 100 pixels cover the circle, the arrow and the gaps. A name 120 pixels wide asks for
    // 220; paintEvent() then leaves it 220 - 40 - 56 = 124, so it is not elided at the hinted
    // width.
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
    // The label starts 12 pixels after the circle (12 + 24 + 12 = 48) and stops 8 short of the
    // arrow. In a bar 300 wide the arrow is at 260 and the label is 204 wide, ending at 252.
    const QRect label(48, 0, int(arrow.left()) - 56, height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text(), Qt::ElideRight, label.width()));
}

void CategoryBillers::setBillers(const QList<Billers> &billers)
{
    // The reset makes every persistent index into this model invalid: a card held down is
    // forgotten, and a logo answer still on its way finds no cell to repaint.
    beginResetModel();
    m_billers = billers;
    endResetModel();
}

int CategoryBillers::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent (a biller) has no rows beneath it.
    return parent.isValid() ? 0 : int(m_billers.size());
}

QVariant CategoryBillers::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_billers.size())
        return {};
    const Billers &biller = m_billers.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return biller.biller_name;
    case Qt::ToolTipRole:
        return plainToolTip(biller.biller_name);
    case LogoAddressRole:
        // The address goes out as stored, "no image" marker included: logoSize() needs to see the
        // marker, and fetchableLogo() filters it later.
        return biller.logo_url;
    default:
        return {};
    }
}

BillerCardDelegate::BillerCardDelegate(ServiceClient *client, QObject *parent)
    : QStyledItemDelegate(parent), m_client(client), m_placeholder(NetworkImage::placeholderPath())
{
}

QFont BillerCardDelegate::nameFont()
{
    return pixelFont(TextSize::tiny, QFont::Medium);
}

QSize BillerCardDelegate::logoSize(int windowWidth, const QString &logoAddress)
{
    // A width of 0, which paint() passes when it has no widget, counts as a narrow window.
    const bool wide = windowWidth >= 1051;
    if (!wide)
        return {130, 90};
    return logoAddress == NetworkImage::noMediaMarker() ? QSize(150, 110) : QSize(150, 130);
}

// Works in whole pixels from the card inwards. Take a 140 by 140 card, a 14-pixel line and a short
// name. A narrow window wants a 130 by 90 logo: room is 128, two lines fit, the name gets 30, and
// the logo stands 8 from the top. A wide window wants 150 by 130: the width is cut to 138, one
// line is kept (16 pixels), and the logo shrinks to 118 by 112, 4 from the top.
BillerCardDelegate::Layout BillerCardDelegate::layOut(const QRect &card, int windowWidth, const QString &name,
                                                      const QString &logoAddress)
{
    const QSize wanted = logoSize(windowWidth, logoAddress);
    // At least 1, so that a tiny card never gives the text measuring a zero or negative width.
    const int inner = qMax(1, card.width() - 2 * cardPadding);
    // Only a window near its narrowest makes cards narrower than their logos.
    QSize logo(qMin(wanted.width(), qMax(1, card.width() - 2)), wanted.height());
    const QFont font = nameFont();
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.lineSpacing();
    const int room = card.height() - 2 * (cardPadding + 2) - 4; // for the logo and the name together
    // A name that does not fit on one line wraps onto a second. Two lines are kept free whenever
    // the card has room for them, so that the logos of a row stand at one height whatever their
    // names; a short name in a card without that room takes one.
    const int needed = metrics.horizontalAdvance(name) <= inner ? 1 : 2;
    // When the logo alone is taller than the room the quotient is zero or negative, and `needed`
    // wins. A long name therefore gets its two lines even where the logo must shrink for them.
    const int lines = qMax(needed, qMin(2, (room - logo.height()) / lineHeight));
    const int nameHeight = lines * lineHeight + 2;
    // In a card too small for both, the logo gives way (keeping its proportions): the name is
    // never drawn over it or below the card.
    if (logo.height() > room - nameHeight) {
        const int shrunk = qMax(1, room - nameHeight);
        // Multiplying before dividing keeps the proportion in whole numbers; dividing first would
        // round the ratio down to 0 or 1 for most sizes.
        logo = QSize(qMax(1, logo.width() * shrunk / logo.height()), shrunk);
    }
    // Logo and name sit together in the middle of the square card.
    const int top = qMax(cardPadding + 2, (card.height() - logo.height() - 4 - nameHeight) / 2);
    Layout layout;
    layout.logo = QRect(card.left() + (card.width() - logo.width()) / 2, card.top() + top, logo.width(), logo.height());
    // QRect::bottom() is the last row inside the logo, so + 1 is the first row below it; the 4 is
    // the gap already taken off `room`.
    layout.name = QRect(card.left() + cardPadding, layout.logo.bottom() + 1 + 4, inner, nameHeight);
    // The name may have fewer lines than the height kept for it; the drawing starts at the top of
    // that space.
    layout.lines = ElidedLabel::linesOf(name, font, inner, 2);
    return layout;
}

QSize BillerCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // One size for all cells, as the view's setUniformItemSizes(true) promises. fitCells() must
    // have set it for the current width.
    return m_cellSize;
}

bool BillerCardDelegate::hasLogo(const QString &address, const QSize &size, qreal pixelRatio) const
{
    const QUrl url = fetchableLogo(address);
    // Only looks in the cache and never starts a load. The box is scaled and rounded as paint()
    // does it, so that both ask for the same decoded size.
    return m_client && !url.isEmpty()
           && !ImageCache::of(m_client)
                   ->cached(url, (QSizeF(size) * pixelRatio).toSize(), Qt::IgnoreAspectRatio)
                   .isNull();
}

// The logo at hand, or a null image while it is asked for (once: its answer draws the card again).
QImage BillerCardDelegate::logo(const QModelIndex &index, const QSize &box, const QWidget *view) const
{
    const QString address = index.data(CategoryBillers::LogoAddressRole).toString();
    const QUrl url = fetchableLogo(address);
    // These cases have nothing to wait for: the caller draws the placeholder and no request goes
    // out.
    if (!m_client || url.isEmpty() || m_failed.contains(address))
        return {};
    ImageCache *cache = ImageCache::of(m_client);
    if (const QImage image = cache->cached(url, box, Qt::IgnoreAspectRatio); !image.isNull())
        return image;
    // One load at a time per address, whatever the size. If the window is resized meanwhile, the
    // repaint after the answer looks for the new size and may ask again.
    if (m_loading.contains(address))
        return {};
    // Marked before load() is called, so that even an answer given at once would find the mark and
    // clear it; marked afterwards, the address would stay "loading" for good.
    m_loading.insert(address);
    // The view may be gone before the answer arrives, hence the guarded pointer. With no item view
    // there is simply nothing to repaint. The const_cast is needed because painting hands over a
    // const widget.
    const QPointer<QAbstractItemView> grid = qobject_cast<QAbstractItemView *>(const_cast<QWidget *>(view));
    cache->load(url, box, Qt::IgnoreAspectRatio)
        .onFinished(
            const_cast<BillerCardDelegate *>(this),
            [this, address, url, box, grid, cell = QPersistentModelIndex(index)](const AsyncResult<QImage> &result) {
                m_loading.remove(address);
                // A picture too large for the cache's budget is not kept there: it would be fetched
                // again at every paint, so it is given up like one that failed.
                if (result.isFailed() || !m_client
                    || ImageCache::of(m_client)->cached(url, box, Qt::IgnoreAspectRatio).isNull())
                    m_failed.insert(address);
                // The repaint comes back through logo(), which now finds the picture in the cache
                // or the address in m_failed. The persistent index follows its row, and is invalid
                // after a reset of the model.
                if (grid && cell.isValid())
                    grid->update(cell);
            });
    return {};
}

void BillerCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Keeps the shadow and a tight logo off the neighbouring cells.
    painter->setClipRect(option.rect);
    // The 2 pixels left free at the bottom are where the shadow, drawn up to 2 pixels lower, shows
    // inside the cell.
    const QRectF card = QRectF(option.rect).adjusted(1, 0, -1, -2);
    // A light shadow under the card, as of a card lifted a little off the page.
    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::shadow());
    painter->drawRoundedRect(card.translated(0, 2), cardRadius, cardRadius);
    painter->drawRoundedRect(card.translated(0, 1), cardRadius, cardRadius);
    // An invalid m_pressed equals no real cell, so with nothing pressed every card has its normal
    // ground.
    painter->setBrush(index == m_pressed ? Theme::well() : Theme::surface());
    painter->drawRoundedRect(card, cardRadius, cardRadius);
    if (option.state & QStyle::State_HasFocus)
        paintFocus(*painter, card, cardRadius);

    const QString name = index.data().toString();
    const int windowWidth = option.widget ? option.widget->window()->width() : 0;
    // Laid out in the whole cell, not the inset `card`, because cardLayout() starts from the
    // cell's rectangle too and must report the same places.
    const Layout layout =
        layOut(option.rect, windowWidth, name, index.data(CategoryBillers::LogoAddressRole).toString());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ratio = painter->device()->devicePixelRatioF();
    // The picture is asked for in device pixels and drawn into the logical rectangle: at a ratio
    // of 2 a 130 by 90 logo is decoded at 260 by 180 and stays sharp.
    const QImage image = logo(index, (QSizeF(layout.logo.size()) * ratio).toSize(), option.widget);
    if (image.isNull())
        painter->drawPixmap(layout.logo, m_placeholder);
    else
        painter->drawImage(layout.logo, image);

    painter->setFont(nameFont());
    painter->setPen(Theme::success());
    const int lineHeight = QFontMetrics(nameFont()).lineSpacing();
    // This replaces the earlier clip rather than narrowing it, so the cell has to be intersected
    // in again.
    painter->setClipRect(layout.name.intersected(option.rect));
    for (int i = 0; i < layout.lines.size(); ++i) {
        const QRect line(layout.name.left(), layout.name.top() + i * lineHeight, layout.name.width(), lineHeight);
        painter->drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, layout.lines.at(i));
    }
    painter->restore();
}

// The model and the delegate are children of the view and go with it. At least one column is kept,
// since cellSize() and heightForWidth() divide by the number.
BillerGridView::BillerGridView(ServiceClient *client, const QList<Billers> &billers, int columns, QWidget *parent)
    : QListView(parent), m_billers(new CategoryBillers(this)), m_cards(new BillerCardDelegate(client, this)),
      m_columns(qMax(1, columns))
{
    m_billers->setBillers(billers);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Each cell holds half a gap on either side of its card, and a gap below it: the viewport
    // reaches as far past the view's edges, so that the outer cards stand flush with them.
    setViewportMargins(-spacing / 2, 0, -spacing / 2, -spacing);
    viewport()->setCursor(Qt::PointingHandCursor);
    setItemDelegate(m_cards);
    setModel(m_billers);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Makes a layout ask heightForWidth(), without which the grid would not grow when narrower or
    // wider cells change its height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    fitCells();
}

void BillerGridView::setBillers(const QList<Billers> &billers)
{
    // Read before the model is reset, which drops the current index.
    const int current = hasFocus() ? currentIndex().row() : -1;
    m_billers->setBillers(billers);
    // Another number of billers can mean another number of rows, so the layout must ask for the
    // height again.
    updateGeometry();
    // With the keyboard on row 8 and five new billers, the current cell becomes row 4, the last.
    // Without focus nothing is made current.
    if (current >= 0 && count() > 0)
        setCurrentIndex(m_billers->index(qMin(current, count() - 1)));
}

void BillerGridView::focusBiller(int row)
{
    if (row < 0 || row >= count())
        return;
    setCurrentIndex(m_billers->index(row));
    setFocus(Qt::OtherFocusReason);
    // Asked for outright, because making a cell current that already is current changes nothing
    // and so would not scroll.
    scrollTo(currentIndex());
}

int BillerGridView::cellSize(int width) const
{
    // Shares out what the gaps leave: 5 columns in 724 pixels give (724 - 4 * 6) / 5 = 140. Pixels
    // left over by the division stay unused at the right.
    return qMax(1, (width - (m_columns - 1) * spacing) / m_columns);
}

void BillerGridView::fitCells()
{
    const int cell = cellSize(width());
    m_cards->setCellSize({cell, cell});
    // The step from cell to cell is the card plus one gap. With cells of 140, five steps take 730
    // pixels, just the 724 of the view plus the 3 by which the viewport reaches out on either
    // side.
    setGridSize({cell + spacing, cell + spacing});
}

int BillerGridView::heightForWidth(int width) const
{
    // Rounds up, so a part-filled row counts: 12 billers in 5 columns make (12 + 4) / 5 = 3 rows,
    // which with cells of 140 are 3 * 140 + 2 * 6 = 432 high. No rows give 0, not a negative gap.
    const int rows = (count() + m_columns - 1) / m_columns;
    return rows == 0 ? 0 : rows * cellSize(width) + (rows - 1) * spacing;
}

QSize BillerGridView::sizeHint() const
{
    const int width = m_columns * 140 + (m_columns - 1) * spacing;
    return {width, heightForWidth(width)};
}

QSize BillerGridView::minimumSizeHint() const
{
    return {m_columns * 40, 0};
}

void BillerGridView::resizeEvent(QResizeEvent *event)
{
    // Done first, so that the base class lays the items out with the new cell size.
    fitCells();
    QListView::resizeEvent(event);
}

BillerCardDelegate::Layout BillerGridView::cardLayout(int row) const
{
    const QModelIndex index = m_billers->index(row);
    // Takes the same inputs as the delegate's paint(), so the answer matches what is drawn; the
    // rectangles are in viewport coordinates.
    return BillerCardDelegate::layOut(visualRect(index), window()->width(), index.data().toString(),
                                      index.data(CategoryBillers::LogoAddressRole).toString());
}

bool BillerGridView::showsLogo(int row) const
{
    return m_cards->hasLogo(m_billers->index(row).data(CategoryBillers::LogoAddressRole).toString(),
                            cardLayout(row).logo.size(), viewport()->devicePixelRatioF());
}

// The grid is as tall as its rows: the page around it is what scrolls.
void BillerGridView::scrollTo(const QModelIndex &index, ScrollHint)
{
    const QRect cell = visualRect(index);
    // An index without a cell, such as an invalid one, has no place to scroll to.
    if (cell.isEmpty())
        return;
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *page = qobject_cast<QScrollArea *>(ancestor); page && page->widget()) {
            const QPoint centre = viewport()->mapTo(page->widget(), cell.center());
            // ensureVisible() takes a point and the margins around it: half a cell plus a gap from
            // the centre covers the whole card. For a cell of 140 that is 76 pixels each way. Only
            // the nearest scroll area is moved.
            page->ensureVisible(centre.x(), centre.y(), cell.width() / 2 + spacing, cell.height() / 2 + spacing);
            return;
        }
    }
}

void BillerGridView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && event->modifiers() == Qt::NoModifier
        && currentIndex().isValid()) {
        emit billerChosen(currentIndex().row());
        return;
    }
    // Arrows and everything else, including these keys with a modifier held, keep the list view's
    // own handling.
    QListView::keyPressEvent(event);
}

void BillerGridView::mousePressEvent(QMouseEvent *event)
{
    QListView::mousePressEvent(event);
    // Another button, or a press beside the cards, leaves an invalid index, and the release then
    // chooses nothing.
    m_pressed = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
    m_cards->setPressed(m_pressed);
    if (m_pressed.isValid())
        update(m_pressed);
}

void BillerGridView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    // Copied and cleared before the signal, whose receiver may well change the billers. The press
    // counts only if the left button is let go over the same card; dragging off it cancels. A
    // model reset in between makes the copy invalid.
    const QPersistentModelIndex pressed = m_pressed;
    m_pressed = QModelIndex();
    m_cards->setPressed({});
    if (!pressed.isValid())
        return;
    update(pressed);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()) == pressed)
        emit billerChosen(pressed.row());
}

void BillerGridView::mouseDoubleClickEvent(QMouseEvent *)
{
    // A double click arrives in place of the second press. The base class is not called and no
    // card is noted, so the release that follows finds nothing pressed.
    m_pressed = QModelIndex();
    m_cards->setPressed({});
}

void BillerGridView::wheelEvent(QWheelEvent *event)
{
    event->ignore(); // for the page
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

// Turns a row into a biller through two positions, category and biller within it. Both are checked
// against the catalogue as it is now, since it is read through a pointer and may have changed
// since the search. The result points into the catalogue's own list, so use it at once and do not
// keep it.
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
    // Within range because billerAt() has just checked this row and its category. An invalid index
    // has row -1 and has already been turned away.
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
    // The height is what counts; painting takes its width from the row it is given.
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
    // In a row 400 wide the text has 376 pixels. A category of 90 takes 94 and leaves the name 376
    // - 94 - 16 = 266; one of 200 is held to 125 and elided.
    const int categoryWidth = qMin(categoryMetrics.horizontalAdvance(category) + 4, text.width() / 3);
    painter->setFont(categoryFont);
    painter->setPen(Theme::secondaryText());
    painter->drawText(QRect(text.right() - categoryWidth, text.top(), categoryWidth, text.height()),
                      Qt::AlignVCenter | Qt::AlignRight,
                      categoryMetrics.elidedText(category, Qt::ElideRight, categoryWidth));
    painter->setFont(nameFont);
    painter->setPen(Theme::text());
    // Never below 0, however narrow the row; the 16 is the gap between the two texts.
    const int nameWidth = qMax(0, text.width() - categoryWidth - 16);
    painter->drawText(QRect(text.left(), text.top(), nameWidth, text.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      QFontMetrics(nameFont).elidedText(index.data().toString(), Qt::ElideRight, nameWidth));
    painter->restore();
}
