#pragma once

#include "toolkit/theme_follow.h"

#include <QColor>
#include <QToolButton>

// An icon button with a small count on a coloured pill at the top end of its icon. The count is
// a text, shown as given ("0" included). The button's accessible name is its tooltip; the count
// is read out as its description.
class CountBadge : public QToolButton {
    Q_OBJECT
public:
    CountBadge(const QIcon &icon, int iconSize, const QColor &badgeColor, const QString &toolTip,
               QWidget *parent = nullptr);

    void setCount(const QString &count);
    const QString &count() const { return m_count; }
    QColor badgeColor() const { return m_badgeColor.value(); }
    // Where the pill is drawn, in the button's coordinates.
    QRect badgeRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ThemedColour m_badgeColor;
    QString m_count;
};
