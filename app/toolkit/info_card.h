#pragma once

#include "glyph.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

// A white card 120 px high: a title, a value in large bold blue, and an action (icon and text)
// on the left; icons in filled circles on the right. Only the action reacts to a tap.
class InfoCard : public QWidget {
    Q_OBJECT
public:
    InfoCard(const QString &title, const QString &value, const QIcon &actionIcon, const QString &actionText,
             QWidget *parent = nullptr);

    // Adds an icon in a filled circle on the right, drawn in white on `circle`.
    void addBadge(Glyph::Kind glyph, const QColor &circle);
    void setValue(const QString &value);

    QLabel *valueLabel() const { return m_value; }
    QPushButton *action() const { return m_action; }

    static constexpr int height = 120;

signals:
    void actionTriggered();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_value;
    QPushButton *m_action;
    QWidget *m_badges;
};
