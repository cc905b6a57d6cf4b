/*
 * Paints a filled disc with the logo centred on it, keeping the decoded logo between paints.
 */
#include "accounts/logo_circle.h"

#include "toolkit/picture.h"
#include "toolkit/theme.h"

#include <QPainter>

LogoCircle::LogoCircle(int radius, int logoSize, QWidget *parent)
    : QWidget(parent), m_radius(radius), m_logoSize(logoSize)
{
    setObjectName(QStringLiteral("logoCircle"));
    // sizeHint() reads m_radius, already set by the initialiser list; a radius of 50 gives 100 by
    // 100.
    setFixedSize(sizeHint());
    setAccessibleName(tr("Orvotally logo"));
}

void LogoCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::surface());
    painter.drawEllipse(rect());
    const QRect logo((width() - m_logoSize) / 2, (height() - m_logoSize) / 2, m_logoSize, m_logoSize);
    // Decoded in device pixels to stay sharp: a 50 pixel logo at ratio 2 needs 100 by 100. A
    // changed ratio causes a new decode.
    const QSize pixels = logo.size() * devicePixelRatioF();
    if (m_logo.size() != pixels)
        m_logo = QPixmap::fromImage(readPicture(logoPath(), pixels));
    painter.drawPixmap(logo, m_logo);
}
