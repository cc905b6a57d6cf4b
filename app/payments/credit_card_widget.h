#pragma once

#include "payments/credit_card_form.h"
#include "toolkit/theme.h"

#include <QWidget>

class QVariantAnimation;

// A live picture of the card being typed, 350 x 150, white on dark red. The front shows the
// masked number, the expiry under "MM/YY", the holder in capitals under "CARD HOLDER" and the
// brand's mark; the back shows the masked security code. It turns to its back in 500 ms while the
// security code has the focus, and back again after.
class CreditCardWidget : public QWidget {
    Q_OBJECT
public:
    explicit CreditCardWidget(QWidget *parent = nullptr);

    void setModel(const CreditCardModel &model);

    // What each face shows, for a screen reader and for checks.
    QString shownNumber() const;
    QString shownCvv() const;
    QString shownHolder() const;
    bool showsBack() const { return m_angle > 90; }
    bool isTurning() const;

    static constexpr int turnMs = 500;
    static inline const QColor &background = Theme::cardFace();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintFront(QPainter &painter, const QRectF &box) const;
    void paintBack(QPainter &painter, const QRectF &box) const;
    void paintBrand(QPainter &painter, const QRectF &box) const;
    void turnTo(bool back);
    void describe();

    CreditCardModel m_model;
    qreal m_angle = 0; // 0: the front faces the user, 180: the back
    QVariantAnimation *m_turn;
};
