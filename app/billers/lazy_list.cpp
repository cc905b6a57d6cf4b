#include "billers/lazy_list.h"

#include "toolkit/focus_chain.h"
#include "toolkit/theme.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScroller>

namespace {
constexpr int kRing = 2;
}

LazyList::LazyList(int rowHeight, RowBuilder build, QWidget *parent)
    : QAbstractScrollArea(parent), m_rowHeight(qMax(1, rowHeight)), m_build(std::move(build))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setViewportMargins(kRing, kRing, kRing, kRing); // room for the focus ring
    viewport()->setAutoFillBackground(false);
    QScroller::grabGesture(viewport(), QScroller::TouchGesture);
    verticalScrollBar()->setSingleStep(qMax(1, m_rowHeight / 3));
    // A row reached by the keyboard scrolls fully into sight. Not one pressed with the mouse: it
    // would slide away under the pointer before the button is released, and the click be lost.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        const int index = rowOf(now);
        if (index >= 0 && QApplication::mouseButtons() == Qt::NoButton)
            scrollToRow(index);
    });
}

// The focus leaves a row while ~QWidget deletes it, after this list's members are gone: the watch
// must end here, not in ~QObject.
LazyList::~LazyList()
{
    disconnect(m_focusWatch);
}

void LazyList::reset(int count)
{
    const auto built = m_rows.keys();
    for (int index : built)
        dropRow(index);
    m_count = qMax(0, count);
    updateRange();
    layoutRows();
}

void LazyList::scrollToRow(int index)
{
    if (index < 0 || index >= m_count)
        return;
    QScrollBar *bar = verticalScrollBar();
    const int top = index * m_rowHeight;
    const int bottom = top + m_rowHeight - viewport()->height();
    if (bar->value() > top)
        bar->setValue(top);
    else if (bar->value() < bottom)
        bar->setValue(bottom);
}

void LazyList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateRange();
    layoutRows();
}

// The frame's own paint (the viewport paints the rows): the ring in the margin round the viewport.
bool LazyList::event(QEvent *event)
{
    const bool handled = QAbstractScrollArea::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(Theme::focusRing(), kRing));
        painter.drawRect(QRectF(rect()).adjusted(kRing / 2.0, kRing / 2.0, -kRing / 2.0, -kRing / 2.0));
    }
    return handled;
}

void LazyList::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    update();
}

void LazyList::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    update();
}

void LazyList::scrollContentsBy(int, int)
{
    layoutRows();
}

void LazyList::updateRange()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, qMax(0, m_count * m_rowHeight - viewport()->height()));
}

void LazyList::layoutRows()
{
    const int offset = verticalScrollBar()->value();
    const int first = offset / m_rowHeight;
    const int last = qMin(m_count - 1, (offset + viewport()->height() - 1) / m_rowHeight);
    const auto built = m_rows.keys();
    for (int index : built) {
        if (index < first || index > last)
            dropRow(index);
    }
    bool added = false;
    for (int index = first; index <= last; ++index) {
        QWidget *widget = m_rows.value(index);
        if (!widget) {
            widget = m_build(index);
            widget->setParent(viewport());
            m_rows.insert(index, widget);
            added = true;
            // The list is never narrower than its rows need: a narrow window scrolls it sideways
            // in the page rather than squeezing the rows.
            const int needed = widget->minimumSizeHint().width() + 2 * (kRing + frameWidth());
            if (needed > minimumWidth())
                setMinimumWidth(needed);
        }
        widget->setGeometry(0, index * m_rowHeight - offset, viewport()->width(), m_rowHeight);
        widget->show();
    }
    if (added)
        chainTabOrder();
}

void LazyList::dropRow(int index)
{
    QWidget *widget = m_rows.take(index);
    if (!widget)
        return;
    // The keyboard stays with the list rather than falling to some far widget of the window.
    if (widget->isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
    widget->hide();
    // Later: the row may be dropped from inside one of its own buttons' handlers.
    widget->deleteLater();
}

QList<QWidget *> LazyList::focusables(QWidget *row)
{
    QList<QWidget *> result;
    for (QWidget *child : row->findChildren<QWidget *>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && !child->isHidden())
            result.append(child);
    }
    return result;
}

// Rows are built in any order as they scroll into sight; Tab still walks them top to bottom,
// right after the list itself.
void LazyList::chainTabOrder()
{
    QWidget *previous = this;
    for (QWidget *row : std::as_const(m_rows))
        previous = chainTabOrderAfter(previous, row);
}

int LazyList::rowOf(const QWidget *widget) const
{
    for (auto it = m_rows.constBegin(); it != m_rows.constEnd(); ++it) {
        if (widget && (it.value() == widget || it.value()->isAncestorOf(widget)))
            return it.key();
    }
    return -1;
}

bool LazyList::focusNextPrevChild(bool next)
{
    QWidget *focused = QApplication::focusWidget();
    const int index = rowOf(focused);
    const int neighbour = next ? index + 1 : index - 1;
    if (index >= 0 && neighbour >= 0 && neighbour < m_count) {
        const QList<QWidget *> own = focusables(m_rows.value(index));
        const bool atEdge = !own.isEmpty() && (next ? own.last() : own.first()) == focused;
        if (atEdge) {
            scrollToRow(neighbour);
            const QList<QWidget *> targets = focusables(m_rows.value(neighbour));
            if (!targets.isEmpty()) {
                (next ? targets.first() : targets.last())->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}
