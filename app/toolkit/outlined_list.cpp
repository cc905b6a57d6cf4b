/*
 * Draws a list of texts as outlined boxes. The view keeps the texts in a string list model, and
 * the delegate paints one row at a time from the model's display text, so filling the list creates
 * no widgets. Row height is fixed by the delegate, which is what lets the view skip measuring each
 * row.
 */
#include "toolkit/outlined_list.h"

#include "toolkit/theme.h"

#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {

class OutlinedRowDelegate : public QStyledItemDelegate {
public:
    OutlinedRowDelegate(QColor textColor, QObject *parent) : QStyledItemDelegate(parent), m_textColor(std::move(textColor)) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The view stretches rows to its own width, so a width of 1 never asks for sideways
        // scrolling.
        return {1, 52};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // A 52-pixel row leaves a box 43 high, with 9 pixels between neighbours.
        const QRectF box = QRectF(option.rect).adjusted(4.5, 4.5, -4.5, -4.5);
        const bool focused = (option.state & QStyle::State_HasFocus) != 0;
        painter->setPen(QPen(focused ? Theme::indigo : Theme::listEdge, focused ? 2 : 1));
        painter->setBrush(Theme::surface);
        painter->drawRoundedRect(box, 12, 12);
        QFont font = option.font;
        font.setPixelSize(TextSize::body);
        painter->setFont(font);
        painter->setPen(m_textColor);
        const QRectF textBox = box.adjusted(16, 0, -16, 0);
        // Measured after setFont, so the cut matches the font drawn.
        const QString text = painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                               static_cast<int>(textBox.width()));
        painter->drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text);
        painter->restore();
    }

private:
    QColor m_textColor;
};

} // namespace

OutlinedList::OutlinedList(QColor textColor, QWidget *parent) : QListView(parent), m_model(new QStringListModel(this))
{
    setModel(m_model);
    setItemDelegate(new OutlinedRowDelegate(std::move(textColor), this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows cannot be selected, but the keyboard still moves the current row, which the delegate
    // outlines in indigo.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
}

// Replacing the list resets the model, so the current row is lost.
void OutlinedList::setTexts(const QStringList &texts) { m_model->setStringList(texts); }

QStringList OutlinedList::texts() const { return m_model->stringList(); }
