/*
 * Lays out a fixed-height card as a row of two parts: a column with title, value and action
 * button, and a badge strip that starts empty and grows through addBadge(). The card's surface and
 * the badge circles are painted by hand, asking the theme for their colours at each paint, while
 * labels and button get their look once, in the constructor. A click on the button leaves the card
 * as actionTriggered().
 */
#include "toolkit/info_card.h"

#include "toolkit/app_style.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class IconCircle : public QWidget {
public:
    IconCircle(Icons::Kind icon, Colour circle) : m_icon(icon), m_circle(circle) { setFixedSize(64, 64); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::colour(m_circle));
        painter.drawEllipse(rect());
        // The 64 px circle less 16 px on each side leaves the icon a centred 32 px square.
        Icons::paint(&painter, m_icon, Theme::onAccent(), QRectF(rect()).adjusted(16, 16, -16, -16));
    }

private:
    Icons::Kind m_icon;
    Colour m_circle;
};

} // namespace

InfoCard::InfoCard(const QString &title, const QString &value, Icons::Kind actionIcon, const QString &actionText,
                   QWidget *parent)
    : QWidget(parent), m_value(styledLabel(value, TextSize::figure, QFont::Bold, Colour::link)),
      m_action(new QToolButton), m_badges(new QWidget)
{
    setFixedHeight(height);
    auto *row = new QHBoxLayout(this);
    // With 10 px above and below, 100 of the card's 120 px remain for the column.
    row->setContentsMargins(20, 10, 20, 10);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(styledLabel(title, TextSize::callout, QFont::Medium, Colour::secondaryText));
    column->addWidget(m_value);
    m_action->setText(actionText);
    m_action->setAccessibleName(actionText);
    m_action->setIcon(Icons::icon(actionIcon, Colour::link));
    m_action->setIconSize(QSize(18, 18));
    m_action->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_action->setAutoRaise(true);
    m_action->setCursor(Qt::PointingHandCursor);
    m_action->setFont(pixelFont(TextSize::subhead, QFont::Medium));
    setLook(m_action, "infoCardAction");
    column->addWidget(m_action, 0, Qt::AlignLeft);
    // Joining the card's row makes the labels and the button children of the card; the stretch of
    // 1 gives the column the width the badges leave.
    row->addLayout(column, 1);
    auto *badges = new QHBoxLayout(m_badges);
    badges->setContentsMargins(0, 0, 0, 0);
    badges->setSpacing(8);
    row->addWidget(m_badges, 0, Qt::AlignVCenter);
    connect(m_action, &QToolButton::clicked, this, &InfoCard::actionTriggered);
}

void InfoCard::addBadge(Icons::Kind icon, Colour circle)
{
    // The strip's layout makes the circle a child of m_badges, which then owns it.
    m_badges->layout()->addWidget(new IconCircle(icon, circle));
}

void InfoCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::surface());
    painter.drawRoundedRect(rect(), 8, 8);
}
