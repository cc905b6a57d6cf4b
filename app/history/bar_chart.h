#pragma once

#include <QChartView>
#include <QList>
#include <QStringList>

class QBarSet;

// A chart of one bar per category over a value axis in dollars, drawn with Qt Charts: a
// QChartView of one QBarSeries with a category axis below and a value axis on the left. The
// screen that shows it says what the bars mean. Its parts take the theme's colours whenever the
// palette changes (a change of scheme), as Qt Charts draws with colours of its own.
class BarChart : public QChartView {
    Q_OBJECT
public:
    explicit BarChart(QWidget *parent = nullptr);

    // The bars, and the value axis from `lowest` to `highest` dollars in a few round steps.
    void setBars(const QList<qreal> &heights, const QStringList &categories, double lowest, double highest);
    // Shows `bar` as selected, and no other; -1 for none.
    void selectOnly(int bar);

    QBarSet *bars() const { return m_bars; }

signals:
    void barHovered(bool hovered, int bar);
    void barClicked(int bar);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyLook();

    QBarSet *m_bars;
};
