#pragma once

#include "toolkit/modal_layer.h"

#include <QEasingCurve>
#include <QPointer>

class QVariantAnimation;

// A route that shows a card over the visible page beneath it, behind a modal barrier. When the
// card carries a "heroTag" property and the page beneath holds a visible widget with the same tag, the card flies from
// that widget into place when the route is first shown; otherwise it simply appears at its place.
class PopupRoute : public ModalLayer {
    Q_OBJECT
public:
    explicit PopupRoute(QWidget *card, QWidget *parent = nullptr);

    static constexpr const char *heroTagProperty = "heroTag";

    // The flight's timing, linear unless another curve is given; set both before the route is shown.
    void setFlightCurve(const QEasingCurve &curve) { m_flightCurve = curve; }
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

    QEasingCurve m_flightCurve;
    int m_flightMs = 300;
    QVariantAnimation *m_flight = nullptr;
    QPointer<QWidget> m_source;
    bool m_shownOnce = false;
};
