/*
 * Draws a list of texts as outlined, rounded boxes, with one delegate painting the rows straight
 * from a flat item model. Texts, notes and note colours are kept as item roles, so changing a role
 * is enough to have a row redrawn. A hint that is not empty turns on the opening of rows, and
 * clicks and keys then both end in rowActivated. The hint may be set before or after the texts,
 * but notes belong to the items and must be set again whenever the texts are replaced.
 */
#include "calendar/outlined_list.h"

#include "toolkit/theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace {

constexpr int kNoteRole = Qt::UserRole;
constexpr int kNoteColourRole = Qt::UserRole + 1;

class OutlinedRowDelegate : public QStyledItemDelegate {
public:
    OutlinedRowDelegate(Colour textColor, QObject *parent) : QStyledItemDelegate(parent), m_textColor(textColor) {}

    // The height is the same for every row, which the uniform item sizes of the list rely on. The
    // width is only nominal, since the view stretches rows to its own width.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {1, 52}; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The half pixel puts the one-pixel outline on whole pixels. A row of 52 leaves a box 43
        // high and 9 between neighbouring boxes.
        const QRectF box = QRectF(option.rect).adjusted(4.5, 4.5, -4.5, -4.5);
        // With selection switched off, the thicker accent outline is what shows the keyboard's
        // current row.
        const bool focused = (option.state & QStyle::State_HasFocus) != 0;
        painter->setPen(QPen(focused ? Theme::accent() : Theme::edge(), focused ? 2 : 1));
        painter->setBrush(Theme::surface());
        painter->drawRoundedRect(box, 12, 12);
        QFont font = option.font;
        font.setPixelSize(TextSize::body);
        painter->setFont(font);
        QRectF textBox = box.adjusted(16, 0, -16, 0);
        const QString note = index.data(kNoteRole).toString();
        if (!note.isEmpty()) {
            QFont noteFont = font;
            noteFont.setPixelSize(TextSize::caption);
            noteFont.setWeight(QFont::DemiBold);
            painter->setFont(noteFont);
            const qreal noteWidth = painter->fontMetrics().horizontalAdvance(note);
            painter->setPen(Theme::colour(Colour(index.data(kNoteColourRole).toInt())));
            painter->drawText(textBox, Qt::AlignVCenter | Qt::AlignRight, note);
            // The text gives up the note's width and a gap of 12: in a text box 268 wide, a note
            // of 60 leaves 196.
            textBox.setRight(textBox.right() - noteWidth - 12);
            painter->setFont(font);
        }
        painter->setPen(Theme::colour(m_textColor));
        // Eliding measures with the painter's current font, so the body font has to be back in
        // place after the note.
        const QString text = painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                               static_cast<int>(textBox.width()));
        painter->drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text);
        painter->restore();
    }

private:
    Colour m_textColor;
};

} // namespace

OutlinedList::OutlinedList(Colour textColor, QWidget *parent) : QListView(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setItemDelegate(new OutlinedRowDelegate(textColor, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // The hint is read at each click, so rows start to open as soon as setRowsOpen has run,
    // without connecting again.
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (!m_openHint.isEmpty() && index.isValid())
            emit rowActivated(index.row());
    });
}

void OutlinedList::setRowsOpen(const QString &hint)
{
    m_openHint = hint;
    viewport()->setCursor(Qt::PointingHandCursor);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        m_model->item(row)->setToolTip(hint);
        m_model->item(row)->setData(hint, Qt::AccessibleDescriptionRole);
    }
}

void OutlinedList::keyPressEvent(QKeyEvent *event)
{
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (opens && !m_openHint.isEmpty() && event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        emit rowActivated(currentIndex().row());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void OutlinedList::setTexts(const QStringList &texts)
{
    // Clearing removes the items with all their roles, notes included.
    m_model->clear();
    for (const QString &text : texts) {
        auto *item = new QStandardItem(text);
        item->setEditable(false);
        if (!m_openHint.isEmpty()) {
            item->setToolTip(m_openHint);
            item->setData(m_openHint, Qt::AccessibleDescriptionRole);
        }
        m_model->appendRow(item);
    }
}

QStringList OutlinedList::texts() const
{
    QStringList texts;
    texts.reserve(m_model->rowCount());
    for (int row = 0; row < m_model->rowCount(); ++row)
        texts.append(m_model->item(row)->text());
    return texts;
}

QStringList OutlinedList::notes() const
{
    QStringList notes;
    for (int row = 0; row < m_model->rowCount(); ++row)
        notes.append(m_model->item(row)->data(kNoteRole).toString());
    return notes;
}

// Notes and rows are paired by position up to the shorter of the two: with three rows and two
// notes, the third row keeps what it had. A missing colour falls back to Colour::text.
void OutlinedList::setNotes(const QStringList &notes, const QList<Colour> &colours)
{
    for (int row = 0; row < m_model->rowCount() && row < notes.size(); ++row) {
        QStandardItem *item = m_model->item(row);
        item->setData(notes.at(row), kNoteRole);
        item->setData(int(colours.value(row, Colour::text)), kNoteColourRole);
        // The spoken text is rebuilt from the item's text each time, so "Rent" with the note "Due"
        // reads "Rent, Due", and an empty note restores plain "Rent".
        item->setData(notes.at(row).isEmpty() ? item->text() : item->text() + QStringLiteral(", ") + notes.at(row),
                      Qt::AccessibleTextRole);
    }
}
