#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QToolButton>

// An icon button with a small count on a coloured pill at the top end of its icon. The count is
// a text, shown as given ("0" included). The button's accessible name is its tooltip; the count
// is read out as its description.
class CountBadge : public QToolButton {
    Q_OBJECT
public:
    CountBadge(const QIcon &icon, int iconSize, Colour badgeColor, const QString &toolTip, QWidget *parent = nullptr);

    void setCount(const QString &count);
    const QString &count() const { return m_count; }
    QColor badgeColor() const { return Theme::colour(m_badgeColor); }
    // Where the pill is drawn, in the button's coordinates.
    QRect badgeRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Colour m_badgeColor;
    QString m_count;
};
