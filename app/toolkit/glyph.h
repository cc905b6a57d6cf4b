#pragma once

#include <QColor>
#include <QIcon>

// Small line icons drawn in code, so that they follow any colour and size.
namespace Glyph {

enum class Kind { Check, DoubleCheck, AlarmClock, Launch, ArrowBack };

QIcon icon(Kind kind, const QColor &color, int size = 24);
// Paints the glyph into `box`.
void paint(QPainter &painter, Kind kind, const QRectF &box, const QColor &color);

} // namespace Glyph
