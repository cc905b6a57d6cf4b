#pragma once

#include "toolkit/icons.h"

#include <QWidget>

class QLabel;
class QToolButton;

// A white card 120 px high: a title, a value in large bold blue and an action (icon and text) on
// the left; icons drawn white in filled circles on the right. Only the action reacts to a tap.
class InfoCard : public QWidget {
    Q_OBJECT
public:
    InfoCard(const QString &title, const QString &value, Icons::Kind actionIcon, const QString &actionText,
             QWidget *parent = nullptr);

    // Adds an icon in a filled circle on the right.
    void addBadge(Icons::Kind icon, Colour circle);

    QLabel *valueLabel() const { return m_value; }
    QToolButton *action() const { return m_action; }

    static constexpr int height = 120;

signals:
    void actionTriggered();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_value;
    QToolButton *m_action;
    QWidget *m_badges;
};
