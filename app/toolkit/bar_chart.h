#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class QAbstractScrollArea;
class QWidget;

// The colours and the font of a bar chart's parts.
struct BarChartLook {
    QColor background;
    QColor bar;
    QColor selectedBar;
    QColor labels;
    QColor axisLine;
    QColor grid;
    QFont labelFont;
};

// A chart of one bar per category over a value axis in dollars, drawn with Qt Charts by the
// plug-in (OnDemand): the screen that shows it says what the bars mean.
class BarChart {
public:
    virtual ~BarChart() = default;

    // The chart's view, which takes the focus; it is the chart itself, owned by its parent.
    virtual QAbstractScrollArea *view() = 0;
    // The bars, and the value axis from `lowest` to `highest` dollars in a few round steps.
    virtual void setBars(const QList<qreal> &heights, const QStringList &categories, double lowest, double highest) = 0;
    virtual void setLook(const BarChartLook &look) = 0;
    // Shows `bar` as selected, and no other; -1 for none.
    virtual void selectOnly(int bar) = 0;
    virtual void onHovered(std::function<void(bool hovered, int bar)> handler) = 0;
    virtual void onClicked(std::function<void(int bar)> handler) = 0;
};

// The plug-in's maker of bar charts; the chart is a child of `parent`.
class BarChartMaker {
public:
    virtual ~BarChartMaker() = default;
    virtual BarChart *makeBarChart(QWidget *parent) = 0;
};

#define BarChartMaker_iid "org.orvotally.BarChartMaker/1"
Q_DECLARE_INTERFACE(BarChartMaker, BarChartMaker_iid)
