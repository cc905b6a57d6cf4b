#include "buttons.h"

#include <QPushButton>

QPushButton *pillButton(const QString &text, const QColor &background, const QColor &foreground)
{
    auto *button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 22px;"
                                         " font-size: 16px; font-weight: 500; padding: 0 28px; }"
                                         "QPushButton:hover { background: %3; }"
                                         "QPushButton:pressed { background: %4; }"
                                         "QPushButton:focus { border: 2px solid %5; }")
                              .arg(background.name(), foreground.name(), background.lighter(112).name(),
                                   background.darker(115).name(), background.lighter(150).name()));
    return button;
}

QPushButton *linkButton(const QString &text, const QColor &color, int pixelSize)
{
    auto *button = new QPushButton(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: %2px; border: none; padding: 4px 6px;"
                                         " background: transparent; }"
                                         "QPushButton:hover { text-decoration: underline; }"
                                         "QPushButton:focus { text-decoration: underline; background: rgba(127,127,127,0.15);"
                                         " border-radius: 4px; }")
                              .arg(color.name())
                              .arg(pixelSize));
    return button;
}
