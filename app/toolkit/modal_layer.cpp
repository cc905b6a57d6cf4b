/*
 * Fills itself with a scrim and keeps one card placed on it. A new card, a new fraction, a resize
 * and a layout request all lead to placeCard(), which applies cardRect(). A left press outside the
 * card ends in dismiss() while the layer is dismissible.
 */
#include "toolkit/modal_layer.h"

#include "toolkit/theme.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

ModalLayer::ModalLayer(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void ModalLayer::setCard(QWidget *card)
{
    m_card = card;
    card->setParent(this);
    // setParent() hides a widget, so the card has to be shown again.
    card->show();
    placeCard();
}

void ModalLayer::setCardFraction(qreal width, qreal height)
{
    m_widthFraction = width;
    m_heightFraction = height;
    placeCard();
}

QRect ModalLayer::cardRect() const
{
    if (!m_card)
        return {};
    // The width fraction alone chooses: above 0 both fractions apply, else the card's size hint.
    QSize size = m_widthFraction > 0 ? QSize(qRound(width() * m_widthFraction), qRound(height() * m_heightFraction))
                                     : m_card->sizeHint().expandedTo(m_card->minimumSizeHint());
    // In a 400 by 300 layer a 500 by 200 card shrinks to 384 by 200 and stands at (8, 50).
    size = size.boundedTo(this->size() - QSize(16, 16)).expandedTo(QSize(1, 1));
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void ModalLayer::placeCard()
{
    if (m_card)
        m_card->setGeometry(cardRect());
}

void ModalLayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

bool ModalLayer::event(QEvent *event)
{
    // Posted when the card's size hint changes; the layer has no layout to resize it.
    if (event->type() == QEvent::LayoutRequest)
        placeCard();
    return QWidget::event(event);
}

void ModalLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::scrim());
}

void ModalLayer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_dismissible && event->button() == Qt::LeftButton && !(m_card && m_card->geometry().contains(event->pos())))
        dismiss();
}

// The second press of a double click that opened the layer lands on its barrier; it must not
// close what the first press just opened.
void ModalLayer::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void ModalLayer::dismiss()
{
    // Listeners run while the layer and its card still exist; deletion waits for the event loop
    // because a mouse handler may be the caller.
    emit dismissed();
    hide();
    deleteLater();
}
