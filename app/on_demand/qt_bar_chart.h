#pragma once

#include "toolkit/bar_chart.h"

#include <QChartView>

class QBarSet;

// BarChart over Qt Charts: a QChartView of one QBarSeries with a category axis below and a value
// axis on the left.
class QtBarChart : public QChartView, public BarChart {
    Q_OBJECT
public:
    explicit QtBarChart(QWidget *parent = nullptr);

    QAbstractScrollArea *view() override { return this; }
    void setBars(const QList<qreal> &heights, const QStringList &categories, double lowest, double highest) override;
    void setLook(const BarChartLook &look) override;
    void selectOnly(int bar) override;
    void onHovered(std::function<void(bool hovered, int bar)> handler) override;
    void onClicked(std::function<void(int bar)> handler) override;

    QBarSet *bars() const { return m_bars; }

private:
    void applyLook();

    QBarSet *m_bars;
    BarChartLook m_look;
};
