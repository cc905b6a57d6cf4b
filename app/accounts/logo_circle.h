#pragma once

#include <QPixmap>
#include <QWidget>

// The app's logo on a white disc: the badge at the top of the account screens.
class LogoCircle : public QWidget {
    Q_OBJECT
public:
    explicit LogoCircle(int radius = 50, int logoSize = 50, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {2 * m_radius, 2 * m_radius}; }

    static QString logoPath() { return QStringLiteral(":/assets/images/orvo-1.png"); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_radius;
    int m_logoSize;
    QPixmap m_logo; // decoded when first painted, at the size painted
};
