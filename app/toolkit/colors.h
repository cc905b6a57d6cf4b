#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

// The named colours of the account and introduction screens.
namespace AppColor {

inline const QColor splashPageBackground{62, 180, 137};
inline const QColor splashPageBackground2{120, 135, 55, 76};
inline const QColor splashPageBackground3{75, 233, 233, 76};
inline const QColor loginPageBackground{94, 167, 200};
inline const QColor registerPageBackground{1, 31, 31};
inline const QColor registerPageHeaderColor1{1, 31, 31};
inline const QColor logoutBackground{94, 167, 203};

// The registration and verification wait screens fill the window with this, left to right.
inline QLinearGradient registerPageGradient(const QRectF &area)
{
    QLinearGradient gradient(area.topLeft(), area.topRight());
    gradient.setColorAt(0, registerPageBackground);
    gradient.setColorAt(1, registerPageHeaderColor1);
    return gradient;
}

} // namespace AppColor
