#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

// The WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white). A colour that
// lets the ground show through counts as it shows on that ground.
inline double contrastRatio(const QColor &colour, const QColor &ground)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double value) {
            return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double a = colour.alphaF();
    const QColor shown = QColor::fromRgbF(float(colour.redF() * a + ground.redF() * (1 - a)),
                                          float(colour.greenF() * a + ground.greenF() * (1 - a)),
                                          float(colour.blueF() * a + ground.blueF() * (1 - a)));
    const double lighter = std::max(luminance(shown), luminance(ground)) + 0.05;
    const double darker = std::min(luminance(shown), luminance(ground)) + 0.05;
    return lighter / darker;
}
