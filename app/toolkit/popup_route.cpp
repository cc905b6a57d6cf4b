#include "popup_route.h"

#include "navigator.h"

PopupRoute::PopupRoute(QWidget *card, QVariant arguments, QWidget *parent)
    : ModalLayer(parent), m_arguments(std::move(arguments))
{
    setObjectName(QStringLiteral("popupRoute"));
    setAccessibleName(QStringLiteral("Popup dialog open"));
    setCard(card);
}

void PopupRoute::dismiss()
{
    emit dismissed();
    if (Navigator *navigator = Navigator::of(this); navigator && navigator->top() == this)
        navigator->pop();
}
