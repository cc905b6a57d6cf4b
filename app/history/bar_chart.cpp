/*
 * Keeps one bar set and one series from construction on, while each call of setBars() swaps the
 * heights and builds both axes anew. Because the set stays the same object, the hover and click
 * connections made once in the constructor go on working after new data. Colours are laid on last,
 * by applyLook(), both after a rebuild and when the palette changes.
 */
#include "history/bar_chart.h"

#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

BarChart::BarChart(QWidget *parent) : QChartView(new QChart, parent), m_bars(new QBarSet(tr("Paid")))
{
    auto *series = new QBarSeries;
    series->append(m_bars);
    series->setBarWidth(0.6);
    chart()->addSeries(series);
    chart()->legend()->hide();
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->setMargins(QMargins(4, 8, 8, 6));
    chart()->setBackgroundRoundness(0);
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
    setRenderHint(QPainter::Antialiasing);
    connect(m_bars, &QBarSet::hovered, this, &BarChart::barHovered);
    connect(m_bars, &QBarSet::clicked, this, &BarChart::barClicked);
    applyLook();
}

void BarChart::setBars(const QList<qreal> &heights, const QStringList &categories, double lowest, double highest)
{
    m_bars->remove(0, m_bars->count());
    m_bars->append(heights);
    // The constructor adds this series and no other is added here, so the first one is the bar
    // series and the cast holds.
    auto *series = static_cast<QBarSeries *>(chart()->series().constFirst());
    for (QAbstractAxis *axis : chart()->axes())
        chart()->removeAxis(axis);

    auto *names = new QBarCategoryAxis;
    names->append(categories);
    names->setGridLineVisible(false);
    chart()->addAxis(names, Qt::AlignBottom);
    series->attachAxis(names);

    // In whole dollars from $10 up; a chart of a few dollars shows the cents its steps need.
    auto *dollars = new QValueAxis;
    dollars->setRange(lowest, highest);
    dollars->setTickCount(5);
    dollars->applyNiceNumbers();
    // The format follows the axis's ends after applyNiceNumbers() has moved them, not the values
    // passed in: a highest of 9.50 can be rounded out to 10, which is no longer below 10 and so
    // gets whole dollars. Both ends count, since the lowest may be negative.
    dollars->setLabelFormat(std::max(std::abs(dollars->max()), std::abs(dollars->min())) < 10
                                ? QStringLiteral("$%.2f")
                                : QStringLiteral("$%.0f"));
    chart()->addAxis(dollars, Qt::AlignLeft);
    series->attachAxis(dollars);
    // The axes are new and have none of the theme's colours or font yet.
    applyLook();
}

void BarChart::changeEvent(QEvent *event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyLook();
}

void BarChart::applyLook()
{
    chart()->setBackgroundBrush(Theme::surface());
    chart()->setBackgroundPen(Qt::NoPen);
    chart()->setPlotAreaBackgroundVisible(false);
    m_bars->setColor(Theme::link());
    m_bars->setBorderColor(Theme::link());
    m_bars->setSelectedColor(Theme::secondaryAccent());
    for (QAbstractAxis *axis : chart()->axes()) {
        axis->setLabelsColor(Theme::secondaryText());
        axis->setLabelsFont(pixelFont(TextSize::caption));
        axis->setLinePenColor(Theme::divider());
        axis->setGridLineColor(Theme::divider());
    }
}

void BarChart::selectOnly(int bar)
{
    m_bars->deselectAllBars();
    // An index outside the bars, such as -1, leaves everything deselected.
    if (bar >= 0 && bar < m_bars->count())
        m_bars->selectBar(bar);
}
