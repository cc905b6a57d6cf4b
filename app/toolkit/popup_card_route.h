#pragma once

#include "toolkit/popup_route.h"

#include <functional>

// The route every small card opens in: the card that the builder returns is laid over the page
// beneath, behind a modal barrier, with no transition of its own. The only movement is the hero
// flight from the page's element tagged "Payment PopUp", eased out; without such an
// element the card simply appears. A tap on the barrier, Escape or the back action close it.
class PopupCardRoute : public PopupRoute {
    Q_OBJECT
public:
    // Builds the card; the route takes it as it is and becomes its parent.
    using Builder = std::function<QWidget *()>;

    explicit PopupCardRoute(const Builder &builder, QWidget *parent = nullptr);

    static constexpr const char *heroTag = "Payment PopUp";
    // Gives `widget` the tag that links a card to the element it grows out of.
    static void tagHero(QWidget *widget);
};
