#pragma once

#include "models/monthly_totals.h"

#include <QWidget>

class BarChart;
class QAbstractScrollArea;
class QLabel;
class RoundedPanel;

// "Paid per month" on the overview: one bar for each of the last twelve months, the amount of the
// bar under the mouse (or highlighted from the keyboard) in words under the chart. The chart takes
// the keyboard focus: Left and Right (Home, End) move the highlight, Enter or Space opens the
// highlighted month, as a click on its bar does. For screen readers the chart's description lists
// every month with its amount, and begins with the highlighted one. Under the words, a note says
// what the totals leave out (an amount or a date that could not be read), as the history page
// does. The bars are drawn by BarChart (Qt Charts). The tooltip of a bar goes as soon as the
// mouse leaves the chart or the chart's page is covered.
class MonthlyChart : public QWidget {
    Q_OBJECT
public:
    // `today` is the current local date; its month is the last bar.
    MonthlyChart(const PaidFigures &figures, const QDate &today, QWidget *parent = nullptr);

    // The chart's view.
    QAbstractScrollArea *view() const;
    QLabel *detail() const { return m_detail; }
    const QList<MonthTotal> &months() const { return m_paid.months; }

    // The bar highlighted from the keyboard, or -1 before the chart first had the focus.
    int highlighted() const { return m_highlighted; }
    void highlight(int month);

    // "November 2026: $ 1234.56": a month and its exact total, as the chart says it.
    static QString monthText(const MonthTotal &month);

signals:
    // A bar was clicked, or Enter or Space pressed on the highlighted one.
    void monthChosen(const QDate &first, const QDate &last);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showHovered(bool hovered, int month);
    void hideTip();
    QString restingText() const;
    void choose(int month);

    PaidPerMonth m_paid;
    QLabel *m_heading;
    RoundedPanel *m_panel;
    BarChart *m_chart;
    QLabel *m_detail;
    int m_highlighted = -1;
    bool m_anyPaid = false;
    bool m_tipShown = false; // the tooltip showing is this chart's
};
