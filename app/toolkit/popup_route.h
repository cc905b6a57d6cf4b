#pragma once

#include "modal_layer.h"

#include <QVariant>

// A route that shows a card over the visible page beneath it, behind a modal barrier. Its
// arguments say what the popup is for. When the page beneath holds a widget whose "heroTag"
// property equals the card's tag, the card flies from that widget into place.
class PopupRoute : public ModalLayer {
    Q_OBJECT
public:
    PopupRoute(QWidget *card, QVariant arguments, QWidget *parent = nullptr);

    const QVariant &arguments() const { return m_arguments; }

    static constexpr const char *heroTagProperty = "heroTag";

public slots:
    // Pops this route off its navigator.
    void dismiss() override;

private:
    QVariant m_arguments;
};
