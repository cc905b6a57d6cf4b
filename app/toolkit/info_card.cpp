#include "info_card.h"

#include "text.h"
#include "theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class GlyphCircle : public QWidget {
public:
    GlyphCircle(Glyph::Kind glyph, QColor circle, QWidget *parent = nullptr)
        : QWidget(parent), m_glyph(glyph), m_circle(std::move(circle))
    {
        setFixedSize(48, 48);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_circle);
        painter.drawEllipse(rect());
        Glyph::paint(painter, m_glyph, QRectF(rect()).adjusted(12, 12, -12, -12), Qt::white);
    }

private:
    Glyph::Kind m_glyph;
    QColor m_circle;
};

} // namespace

InfoCard::InfoCard(const QString &title, const QString &value, const QIcon &actionIcon, const QString &actionText,
                   QWidget *parent)
    : QWidget(parent), m_value(styledLabel(value, 24, QFont::Bold, Theme::linkBlue)), m_action(new QPushButton(actionIcon, actionText)),
      m_badges(new QWidget)
{
    setFixedHeight(height);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 12, 20, 12);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(styledLabel(title, 15, QFont::Medium, QColor(60, 60, 60)));
    column->addWidget(m_value);
    m_action->setFlat(true);
    m_action->setCursor(Qt::PointingHandCursor);
    m_action->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; text-align: left; padding: 2px 0; font-size: 14px; }"
                                           "QPushButton:focus { text-decoration: underline; }").arg(Theme::linkBlue.name()));
    column->addWidget(m_action, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
    auto *badges = new QHBoxLayout(m_badges);
    badges->setContentsMargins(0, 0, 0, 0);
    badges->setSpacing(8);
    row->addWidget(m_badges);
    connect(m_action, &QPushButton::clicked, this, &InfoCard::actionTriggered);
}

void InfoCard::addBadge(Glyph::Kind glyph, const QColor &circle)
{
    m_badges->layout()->addWidget(new GlyphCircle(glyph, circle));
}

void InfoCard::setValue(const QString &value) { m_value->setText(value); }

void InfoCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), 10, 10);
}
