/*
 * Paints a combo box as usual and then adds a downward arrow at its right end.
 */
#include "toolkit/drop_down_field.h"

#include "toolkit/icons.h"

#include <QPainter>

namespace {
constexpr int kArrowBox = 24;
constexpr int kArrowMargin = 6;
} // namespace

DropDownField::DropDownField(QWidget *parent) : QComboBox(parent) {}

void DropDownField::paintEvent(QPaintEvent *event)
{
    // The base class paints first; otherwise its background could cover the arrow.
    QComboBox::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred vertically: in a field 40 high the box starts at 8.
    const QRectF box(width() - kArrowBox - kArrowMargin, (height() - kArrowBox) / 2.0, kArrowBox, kArrowBox);
    const QColor ink =
        isEnabled() ? palette().color(QPalette::Text) : palette().color(QPalette::Disabled, QPalette::Text);
    Icons::paint(&painter, Icons::Kind::DropDown, ink, box);
}
