#include "history/monthly_chart.h"

#include "core/display_language.h"
#include "core/readable.h"
#include "history/bar_chart.h"
#include "history/left_out_note.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// "Jan", with the year where it changes (and on the first bar): "Dec 25", "Jan 26".
QStringList categoryNames(const QList<MonthTotal> &months)
{
    QStringList names;
    for (int i = 0; i < months.size(); ++i) {
        const QDate &day = months[i].firstDay;
        names << displayLocale().toString(day, i == 0 || day.month() == 1 ? MonthlyChart::tr("MMM yy", "date format")
                                                                          : QStringLiteral("MMM"));
    }
    return names;
}

// The bars' heights are only drawn: the figures the user reads come from Money.
double barHeight(Money amount)
{
    return double(amount.cents()) / 100.0;
}

} // namespace

MonthlyChart::MonthlyChart(const PaidFigures &figures, const QDate &today, QWidget *parent)
    : QWidget(parent), m_paid(monthlyTotals(figures, today)),
      m_heading(styledLabel(tr("Paid per month"), TextSize::title, QFont::DemiBold, Colour::text)),
      m_panel(new RoundedPanel(Colour::surface, 8)), m_chart(new BarChart(m_panel)),
      m_detail(styledLabel(QString(), TextSize::body, QFont::Normal, Colour::text))
{
    setObjectName(QStringLiteral("monthlyChart"));
    // As tall as its parts, whatever room the page has left.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Theme::sectionSpacing(0));
    column->addWidget(m_heading);
    column->addWidget(m_panel);
    auto *inside = new QVBoxLayout(m_panel);
    inside->setContentsMargins(8, 8, 8, 12);
    inside->setSpacing(6);

    qint64 lowest = 0;
    qint64 highest = 0;
    QList<qreal> heights;
    for (const MonthTotal &month : std::as_const(m_paid.months)) {
        heights << barHeight(month.total);
        lowest = std::min(lowest, month.total.cents());
        highest = std::max(highest, month.total.cents());
        m_anyPaid = m_anyPaid || month.total.cents() != 0;
    }
    // Twelve empty months still get a scale, so the bars stand on something.
    const double top = highest > 0 ? double(highest) / 100.0 : (lowest < 0 ? 0.0 : 100.0);
    m_chart->setBars(heights, categoryNames(m_paid.months), double(lowest) / 100.0, top);
    inside->addWidget(m_chart);
    m_chart->setObjectName(QStringLiteral("monthlyChartView"));
    m_chart->setFixedHeight(240);
    m_chart->setMinimumWidth(0);
    m_chart->setFocusPolicy(Qt::StrongFocus);
    m_chart->setAccessibleName(tr("Amount paid per month, last 12 months"));
    m_chart->installEventFilter(this);
    connect(m_chart, &BarChart::barHovered, this, &MonthlyChart::showHovered);
    connect(m_chart, &BarChart::barClicked, this, &MonthlyChart::choose);
    inside->addWidget(m_detail);
    m_detail->setObjectName(QStringLiteral("monthlyChartDetail"));
    m_detail->setWordWrap(true);
    QLabel *leftOut = LeftOutNote::make(QStringLiteral("monthlyChartLeftOut"));
    inside->addWidget(leftOut);
    LeftOutNote::show(leftOut, m_paid.leftOut);

    highlight(-1);
}

QAbstractScrollArea *MonthlyChart::view() const
{
    return m_chart;
}

QString MonthlyChart::monthText(const MonthTotal &month)
{
    return displayLocale().toString(month.firstDay, tr("MMMM yyyy", "date format")) + QStringLiteral(": ")
           + readableDollars(month.total);
}

void MonthlyChart::highlight(int month)
{
    m_highlighted = month >= 0 && month < m_paid.months.size() ? month : -1;
    m_chart->selectOnly(m_highlighted);
    m_detail->setText(restingText());

    // A screen reader hears the highlighted month first, then the whole year and what it leaves out.
    QStringList all;
    for (const MonthTotal &each : std::as_const(m_paid.months))
        all << monthText(each);
    QString description = all.join(QStringLiteral("; ")) + QLatin1Char('.');
    if (const QString leftOut = LeftOutNote::words(m_paid.leftOut); !leftOut.isEmpty())
        description += QLatin1Char(' ') + leftOut;
    if (m_highlighted >= 0)
        description = tr("Highlighted: %1. ").arg(monthText(m_paid.months[m_highlighted])) + description;
    // The chart keeps the focus as the highlight moves; a new description is sent to readers as a
    // DescriptionChanged event of the focused chart, and the label's new text as its NameChanged.
    m_chart->setAccessibleDescription(description);
}

QString MonthlyChart::restingText() const
{
    if (m_highlighted >= 0)
        return monthText(m_paid.months[m_highlighted]);
    if (!m_anyPaid)
        return tr("No payments in the last 12 months");
    return tr("Point at a bar, or use the arrow keys on the chart, to see a month's total.");
}

void MonthlyChart::showHovered(bool hovered, int month)
{
    // The chart reports a bar under the mouse even as a click on it covers the page (the scene
    // hovers again once the button is let go): a tooltip then would stay over the history page.
    QWidget *viewport = m_chart->viewport();
    if (hovered && month >= 0 && month < m_paid.months.size() && viewport->isVisible() && viewport->underMouse()) {
        const QString text = monthText(m_paid.months[month]);
        m_detail->setText(text);
        viewport->setCursor(Qt::PointingHandCursor);
        QToolTip::showText(QCursor::pos(), text, m_chart);
        m_tipShown = true;
    } else {
        m_detail->setText(restingText());
        viewport->unsetCursor();
        hideTip();
    }
}

void MonthlyChart::hideTip()
{
    if (!m_tipShown)
        return;
    m_tipShown = false;
    QToolTip::hideText();
}

void MonthlyChart::choose(int month)
{
    if (month < 0 || month >= m_paid.months.size())
        return;
    hideTip();
    highlight(month);
    emit monthChosen(m_paid.months[month].firstDay, m_paid.months[month].lastDay());
}

void MonthlyChart::hideEvent(QHideEvent *event)
{
    // Covered by another page, or gone with its own.
    hideTip();
    QWidget::hideEvent(event);
}

bool MonthlyChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_chart)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Leave) {
        hideTip();
    } else if (event->type() == QEvent::FocusIn && m_highlighted < 0) {
        highlight(int(m_paid.months.size()) - 1);
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        const int last = int(m_paid.months.size()) - 1;
        const int at = m_highlighted < 0 ? last : m_highlighted;
        switch (key->key()) {
        case Qt::Key_Left:
            highlight(std::max(0, at - 1));
            return true;
        case Qt::Key_Right:
            highlight(std::min(last, at + 1));
            return true;
        case Qt::Key_Home:
            highlight(0);
            return true;
        case Qt::Key_End:
            highlight(last);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            choose(at);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
