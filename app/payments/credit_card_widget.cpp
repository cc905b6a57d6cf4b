/*
 * Paints a card that follows the model and turns over as the security code gains or loses the
 * focus. setModel() stores a copy, starts a turn if the focus flag changed, renews the accessible
 * text and asks for a repaint. The animation does nothing but move m_angle between 0 and 180;
 * paintEvent() derives from that one number both how narrow the card is and which face it shows.
 */
#include "payments/credit_card_widget.h"

#include "core/card_rules.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QtMath>

CreditCardWidget::CreditCardWidget(QWidget *parent) : QWidget(parent), m_turn(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("creditCardWidget"));
    setFixedSize(350, 150);
    m_turn->setDuration(turnMs);
    m_turn->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toReal();
        update();
    });
    // Gives the card its accessible name before any model has been set.
    describe();
}

void CreditCardWidget::setModel(const CreditCardModel &model)
{
    // Compared before m_model is overwritten, or the change of focus would be lost. Ordinary
    // typing leaves the flag alone and starts no turn.
    const bool turn = model.isCvvFocused != m_model.isCvvFocused;
    m_model = model;
    if (turn)
        turnTo(model.isCvvFocused);
    describe();
    update();
}

QString CreditCardWidget::shownNumber() const
{
    return CardRules::maskedNumber(m_model.cardNumber);
}

QString CreditCardWidget::shownCvv() const
{
    return CardRules::maskedCvv(m_model.cvvCode);
}

QString CreditCardWidget::shownHolder() const
{
    return m_model.cardHolderName.toUpper();
}

bool CreditCardWidget::isTurning() const
{
    return m_turn->state() == QAbstractAnimation::Running;
}

void CreditCardWidget::turnTo(bool back)
{
    // The turn starts from the present angle: if the focus leaves at 120 degrees, the card goes
    // back from 120 to 0 without jumping to 180 first. The shorter way still takes the full
    // duration.
    m_turn->stop();
    m_turn->setStartValue(m_angle);
    m_turn->setEndValue(back ? 180.0 : 0.0);
    m_turn->start();
}

// Only masked values reach the accessibility tree, as on the card itself.
void CreditCardWidget::describe()
{
    setAccessibleName(tr("Card preview"));
    const QString brand = CardRules::brandName(CardRules::detectBrand(m_model.cardNumber));
    // simplified() closes the gaps that empty parts leave in the joined text. The security code is
    // not part of it.
    setAccessibleDescription(
        QStringList{brand, shownNumber(), m_model.expiryDate, shownHolder()}.join(QLatin1Char(' ')).simplified());
}

void CreditCardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The turn squeezes the face about the vertical middle line; past half way the back shows,
    // drawn the right way round.
    const qreal squeeze = qAbs(qCos(qDegreesToRadians(m_angle)));
    // The inset of one pixel leaves room for the smoothed edge inside the widget.
    const QRectF full = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Moving the middle to 0, scaling and moving back keeps the middle line, x = 175, in place. At
    // 60 degrees the squeeze is 0.5, so the edges at 1 and 349 are drawn at 88 and 262.
    painter.translate(full.center().x(), 0);
    // At 90 degrees the cosine is 0; the floor of 0.01 keeps the transform invertible.
    painter.scale(qMax(squeeze, 0.01), 1.0);
    painter.translate(-full.center().x(), 0);
    QPainterPath shape;
    shape.addRoundedRect(full, 10, 10);
    painter.fillPath(shape, background);
    painter.setClipPath(shape);
    if (showsBack())
        paintBack(painter, full);
    else
        paintFront(painter, full);
}

void CreditCardWidget::paintFront(QPainter &painter, const QRectF &box) const
{
    // In the 348 x 148 box this runs from 19 to 331 across and from 15 to 137 down. The number
    // then takes 65 to 93, the labels 99 to 113 and the values 115 to 137, so the rows do not
    // overlap.
    const QRectF inner = box.adjusted(18, 14, -18, -12);
    // The chip.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::warningFill());
    painter.drawRoundedRect(QRectF(inner.left(), inner.top() + 6, 40, 30), 5, 5);
    paintBrand(painter, QRectF(inner.right() - 72, inner.top(), 72, 48));

    painter.setPen(Theme::onAccent());
    QFont number = pixelFont(TextSize::pageTitle, QFont::DemiBold);
    number.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    painter.setFont(number);
    painter.drawText(QRectF(inner.left(), inner.top() + 50, inner.width(), 28), Qt::AlignLeft | Qt::AlignVCenter,
                     shownNumber());

    const QRectF labels(inner.left(), inner.bottom() - 38, inner.width(), 14);
    const QRectF values(inner.left(), inner.bottom() - 22, inner.width(), 22);
    painter.setFont(pixelFont(TextSize::micro, QFont::Medium));
    painter.drawText(labels, Qt::AlignLeft, tr("CARD HOLDER"));
    painter.drawText(labels, Qt::AlignRight, tr("MM/YY", "the expiry's month and year"));
    painter.setFont(pixelFont(TextSize::body, QFont::DemiBold));
    // Holder and expiry share one rectangle from opposite sides. Of its 312 px the name may use
    // 218, which leaves the rest for the date.
    const QString holder = painter.fontMetrics().elidedText(shownHolder(), Qt::ElideRight, int(values.width() * 0.7));
    painter.drawText(values, Qt::AlignLeft | Qt::AlignVCenter, holder);
    painter.drawText(values, Qt::AlignRight | Qt::AlignVCenter, m_model.expiryDate);
}

void CreditCardWidget::paintBack(QPainter &painter, const QRectF &box) const
{
    painter.fillRect(QRectF(box.left(), box.top() + 18, box.width(), 34), Theme::onBright());
    // The strip runs from 19 to 257 and the code's box from 263 to 333, which leaves 16 px to the
    // card's right edge.
    const QRectF strip(box.left() + 18, box.top() + 70, box.width() - 110, 34);
    painter.fillRect(strip, Theme::onAccent());
    painter.setPen(Theme::onBright());
    painter.setFont(pixelFont(TextSize::callout, QFont::DemiBold));
    painter.fillRect(QRectF(strip.right() + 6, strip.top(), 70, strip.height()), Theme::onAccent());
    painter.drawText(QRectF(strip.right() + 6, strip.top(), 70, strip.height()), Qt::AlignCenter, shownCvv());
}

void CreditCardWidget::paintBrand(QPainter &painter, const QRectF &box) const
{
    const CardRules::Brand brand = CardRules::detectBrand(m_model.cardNumber);
    if (brand == CardRules::Brand::Mastercard) {
        // Static, so the image is loaded when a Mastercard is first drawn and not again for every
        // frame of a turn.
        static const QPixmap mark(QStringLiteral(":/assets/images/mastercard.png"));
        painter.drawPixmap(QRectF(box.right() - 48, box.top(), 48, 48), mark, QRectF(mark.rect()));
        return;
    }
    if (brand == CardRules::Brand::Unknown)
        return;
    QString word;
    switch (brand) {
    case CardRules::Brand::Visa:
        word = QStringLiteral("VISA");
        break;
    case CardRules::Brand::AmericanExpress:
        word = QStringLiteral("AMEX");
        break;
    case CardRules::Brand::Discover:
        word = QStringLiteral("DISCOVER");
        break;
    case CardRules::Brand::DinersClub:
        word = QStringLiteral("DINERS");
        break;
    case CardRules::Brand::Jcb:
        word = QStringLiteral("JCB");
        break;
    case CardRules::Brand::UnionPay:
        word = QStringLiteral("UnionPay");
        break;
    // A brand without a case leaves word empty, and nothing is drawn.
    default:
        break;
    }
    // Words of six letters or more, such as "DINERS", get the smaller size to suit the 72 px box;
    // "VISA", "AMEX" and "JCB" get the larger.
    QFont font = pixelFont(word.size() > 5 ? TextSize::subhead : TextSize::largeTitle, QFont::Black);
    font.setItalic(brand == CardRules::Brand::Visa);
    painter.setFont(font);
    painter.setPen(Theme::onAccent());
    painter.drawText(box, Qt::AlignRight | Qt::AlignTop, word);
}
