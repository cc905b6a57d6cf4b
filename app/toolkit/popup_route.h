#pragma once

#include "toolkit/modal_layer.h"

#include <QPointer>
#include <QRectF>

#include <functional>

class QVariantAnimation;

// A route that shows a card over the visible page beneath it, behind a modal barrier. When the
// card carries a "heroTag" property and the page beneath holds a visible widget with the same tag, the card flies from
// that widget into place when the route is first shown; otherwise it simply appears at its place.
class PopupRoute : public ModalLayer {
    Q_OBJECT
public:
    explicit PopupRoute(QWidget *card, QWidget *parent = nullptr);

    static constexpr const char *heroTagProperty = "heroTag";

    // The card's rectangle at flight value t (0 at the source widget, 1 at the card's place).
    using RectTween = std::function<QRectF(const QRectF &begin, const QRectF &end, qreal t)>;
    // Linear unless a tween is given; set it before the route is shown.
    void setRectTween(RectTween tween) { m_tween = std::move(tween); }
    const RectTween &rectTween() const { return m_tween; }
    void setFlightDuration(int ms) { m_flightMs = ms; }

    bool isFlying() const;
    // The tagged widget the card flew from, or nullptr when it simply appeared.
    QWidget *heroSource() const { return m_source; }

public slots:
    // Pops this route off its navigator.
    void dismiss() override;

protected:
    void showEvent(QShowEvent *event) override;
    void placeCard() override;

private:
    QWidget *findHeroSource() const;
    void startFlight(const QRect &begin);
    void flyTo(qreal t);

    RectTween m_tween;
    int m_flightMs = 300;
    QVariantAnimation *m_flight = nullptr;
    QRect m_flightBegin;
    QPointer<QWidget> m_source;
    bool m_shownOnce = false;
};
