/*
 * Turns a row of input widgets into one HistoryCriteria and announces each change. Edits to the
 * search text, the days or the biller go straight to changed(), while a new period passes through
 * periodPicked(), which fills and shows the day fields first. Code that sets several widgets at
 * once blocks their signals and then calls periodPicked() itself, so listeners hear one
 * criteriaChanged() with the final values rather than one for each half-made state. The widgets
 * themselves hold the choices; the only extra state is m_lastPeriod, which tells where custom days
 * should start.
 */
#include "history/history_filter_bar.h"

#include "core/display_language.h"
#include "core/readable.h"
#include "history/left_out_note.h"
#include "toolkit/buttons.h"
#include "toolkit/drop_down_field.h"
#include "toolkit/icons.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <tuple>

namespace {

// The names of the period choice, in the order offered.
const QList<std::pair<HistoryPeriod, const char *>> kPeriods{
    {HistoryPeriod::All, QT_TRANSLATE_NOOP("HistoryFilterBar", "All dates")},
    {HistoryPeriod::ThisMonth, QT_TRANSLATE_NOOP("HistoryFilterBar", "This month")},
    {HistoryPeriod::LastMonth, QT_TRANSLATE_NOOP("HistoryFilterBar", "Last month")},
    {HistoryPeriod::Last3Months, QT_TRANSLATE_NOOP("HistoryFilterBar", "Last 3 months")},
    {HistoryPeriod::Last12Months, QT_TRANSLATE_NOOP("HistoryFilterBar", "Last 12 months")},
    {HistoryPeriod::Custom, QT_TRANSLATE_NOOP("HistoryFilterBar", "Custom dates")},
};

QDateEdit *dayField(const QString &name)
{
    auto *field = new QDateEdit;
    field->setAccessibleName(name);
    field->setCalendarPopup(true);
    // As readableDate() writes a day ("Dec 15, 2026"), in the same locale.
    field->setLocale(displayLocale());
    field->setDisplayFormat(readableDateFormat());
    // Hidden explicitly, so the field stays hidden when the bar is shown, until periodPicked()
    // reveals it for a custom period.
    field->setVisible(false);
    return field;
}

} // namespace

HistoryFilterBar::HistoryFilterBar(const QStringList &billers, QWidget *parent)
    : QWidget(parent), m_search(new QLineEdit), m_period(new DropDownField),
      m_fromLabel(styledLabel(tr("From"), TextSize::subhead, QFont::Normal, Colour::secondaryText)),
      m_from(dayField(tr("First day of the period"))),
      m_toLabel(styledLabel(tr("to"), TextSize::subhead, QFont::Normal, Colour::secondaryText)),
      m_to(dayField(tr("Last day of the period"))), m_biller(new DropDownField),
      m_clear(linkButton(tr("Clear filters"), Colour::link)), m_export(linkButton(tr("Export CSV..."), Colour::link)),
      m_saveReceipt(linkButton(tr("Save receipt..."), Colour::link)),
      m_saveStatement(linkButton(tr("Save statement..."), Colour::link)),
      m_print(linkButton(tr("Print..."), Colour::link)),
      m_summary(styledLabel({}, TextSize::subhead, QFont::DemiBold, Colour::text)),
      m_leftOut(LeftOutNote::make(QStringLiteral("leftOutNote")))
{
    setObjectName(QStringLiteral("historyFilterBar"));

    m_search->setObjectName(QStringLiteral("historySearch"));
    m_search->setPlaceholderText(tr("Search biller or payment id"));
    m_search->setAccessibleName(tr("Search biller or payment id"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(Icons::icon(Icons::Kind::Search, Colour::secondaryText), QLineEdit::LeadingPosition);
    m_search->setMinimumWidth(200);

    m_period->setObjectName(QStringLiteral("periodChoice"));
    m_period->setAccessibleName(tr("Period"));
    // Each entry carries its period as data, so reading and finding a choice do not depend on its
    // position. The exception is clear(), which picks index 0: "All dates" has to stay first in
    // kPeriods.
    for (const auto &[period, name] : kPeriods)
        m_period->addItem(tr(name), int(period));
    m_period->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    m_from->setObjectName(QStringLiteral("firstDay"));
    m_to->setObjectName(QStringLiteral("lastDay"));
    m_fromLabel->setBuddy(m_from);
    m_toLabel->setBuddy(m_to);
    m_fromLabel->setVisible(false);
    m_toLabel->setVisible(false);

    m_biller->setObjectName(QStringLiteral("billerChoice"));
    m_biller->setAccessibleName(tr("Biller"));
    // This entry has no data, while each biller below carries its name, even an empty one. That is
    // how criteria() tells "no biller filter" from "the biller without a name"; the text shown
    // would not do, as "(no name)" is only a label.
    m_biller->addItem(tr("All billers"));
    for (const QString &name : billers)
        m_biller->addItem(name.isEmpty() ? tr("(no name)") : name, name);
    // A long name is shortened in the closed box rather than widening the bar.
    m_biller->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_biller->setMinimumContentsLength(18);

    m_clear->setObjectName(QStringLiteral("clearFilters"));
    m_clear->setEnabled(false);
    m_export->setObjectName(QStringLiteral("exportCsv"));
    m_export->setToolTip(tr("Save the payments in the list as a CSV file for a spreadsheet"));
    m_saveReceipt->setObjectName(QStringLiteral("saveReceipt"));
    m_saveReceipt->setToolTip(tr("Save the receipt of the payment selected in the list as a PDF"));
    // Nothing in this class enables this button, since the bar does not know which payment is
    // selected; that is left to the code that uses saveReceiptButton().
    m_saveReceipt->setEnabled(false);
    m_saveStatement->setObjectName(QStringLiteral("saveStatement"));
    m_saveStatement->setToolTip(tr("Save the payments in the list as a PDF statement with subtotals by biller"));
    m_print->setObjectName(QStringLiteral("printStatement"));
    m_print->setToolTip(tr("Print the payments in the list as a statement (Ctrl+P)"));
    m_summary->setObjectName(QStringLiteral("historySummary"));

    // Two rows, so the bar fits the narrowest window the history list does: what to look for, then
    // whose payments and what to do with them.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    // The search field takes the spare width of the row; the other fields keep the size they ask
    // for.
    first->addWidget(m_search, 1);
    first->addWidget(m_period);
    first->addWidget(m_fromLabel);
    first->addWidget(m_from);
    first->addWidget(m_toLabel);
    first->addWidget(m_to);
    column->addLayout(first);
    auto *second = new QHBoxLayout;
    second->setSpacing(8);
    second->addWidget(m_biller);
    second->addWidget(m_clear);
    second->addStretch(1);
    second->addWidget(m_saveReceipt);
    second->addWidget(m_export);
    second->addWidget(m_saveStatement);
    second->addWidget(m_print);
    column->addLayout(second);
    auto *totals = new QHBoxLayout;
    totals->setSpacing(12);
    totals->addWidget(m_summary);
    totals->addWidget(m_leftOut, 1);
    column->addLayout(totals);

    // Connected only after the choices are filled, because adding the first item to a combo box
    // already changes its current index and would report criteria from a bar still being built.
    connect(m_search, &QLineEdit::textChanged, this, &HistoryFilterBar::changed);
    connect(m_period, &QComboBox::currentIndexChanged, this, &HistoryFilterBar::periodPicked);
    connect(m_from, &QDateEdit::dateChanged, this, &HistoryFilterBar::changed);
    connect(m_to, &QDateEdit::dateChanged, this, &HistoryFilterBar::changed);
    connect(m_biller, &QComboBox::currentIndexChanged, this, &HistoryFilterBar::changed);
    connect(m_clear, &QPushButton::clicked, this, &HistoryFilterBar::clear);
}

HistoryCriteria HistoryFilterBar::criteria() const
{
    HistoryCriteria criteria;
    criteria.search = m_search->text();
    criteria.period = HistoryPeriod(m_period->currentData().toInt());
    // The days are passed on for a custom period only. The hidden fields may still hold old days,
    // which must not leak into the criteria of a named period.
    if (criteria.period == HistoryPeriod::Custom) {
        criteria.from = m_from->date();
        criteria.to = m_to->date();
    }
    // Validity is tested, not emptiness: an empty name is a valid value and filters for payments
    // without a biller name, while "All billers" gives an invalid one and leaves the biller unset.
    if (const QVariant name = m_biller->currentData(); name.isValid())
        criteria.biller = name.toString();
    return criteria;
}

void HistoryFilterBar::setCustomPeriod(const QDate &first, const QDate &last)
{
    {
        // Without the blockers, setting the period would run periodPicked() at once and each day
        // would report a change of its own. They end with this block, before the single report
        // below.
        const QSignalBlocker quietPeriod(m_period);
        const QSignalBlocker quietFrom(m_from);
        const QSignalBlocker quietTo(m_to);
        m_period->setCurrentIndex(m_period->findData(int(HistoryPeriod::Custom)));
        m_from->setDate(first);
        m_to->setDate(last);
    }
    m_lastPeriod = HistoryPeriod::Custom; // the days given, not those of the period before
    // Called directly because the period's signal was blocked; this also reports new days when the
    // choice was already Custom and its index did not change.
    periodPicked();
}

void HistoryFilterBar::setPeriod(HistoryPeriod period)
{
    // Relies on the combo box's own signal to reach periodPicked(), so choosing the period already
    // shown reports nothing.
    m_period->setCurrentIndex(m_period->findData(int(period)));
}

void HistoryFilterBar::clear()
{
    // Read first, because changed() disables the button further down and a disabled widget loses
    // the focus.
    const bool focusWasHere = m_clear->hasFocus();
    {
        const QSignalBlocker quietSearch(m_search);
        const QSignalBlocker quietPeriod(m_period);
        const QSignalBlocker quietBiller(m_biller);
        m_search->clear();
        // The day fields keep their old days but get hidden. As periodPicked() then records "All
        // dates" as the last period, the next custom choice starts from this month again and not
        // from those days.
        m_period->setCurrentIndex(0);
        m_biller->setCurrentIndex(0);
    }
    periodPicked();
    // The button turns itself off; the keyboard goes back to where a new search starts.
    if (focusWasHere)
        m_search->setFocus(Qt::OtherFocusReason);
}

void HistoryFilterBar::periodPicked()
{
    const auto period = HistoryPeriod(m_period->currentData().toInt());
    const bool custom = period == HistoryPeriod::Custom;
    // Custom days start from the period chosen before, so the user adjusts rather than types
    // both days anew (after "All dates": this month).
    if (custom && m_lastPeriod != HistoryPeriod::Custom) {
        const QDate today = QDate::currentDate();
        auto [first, last] = HistoryFilter::periodDays(m_lastPeriod, today);
        // A period without a first day, as for "All dates", gives nothing to start from.
        if (!first.isValid())
            std::tie(first, last) = HistoryFilter::periodDays(HistoryPeriod::ThisMonth, today);
        // The two days are set quietly, so that the range is not reported with a new first day and
        // an old last one; changed() at the end reports both.
        const QSignalBlocker quietFrom(m_from);
        const QSignalBlocker quietTo(m_to);
        m_from->setDate(first);
        m_to->setDate(last);
    }
    // Recorded only after the days were filled from the previous value. Going from "Last month" to
    // Custom fills in last month's days; going on to "This month" and back to Custom replaces
    // them, and any edits to them, with this month's.
    m_lastPeriod = period;
    // The casts give the labels and date fields one common type, which the braced list needs.
    for (QWidget *part : {static_cast<QWidget *>(m_fromLabel), static_cast<QWidget *>(m_from),
                          static_cast<QWidget *>(m_toLabel), static_cast<QWidget *>(m_to)})
        part->setVisible(custom);
    changed();
}

void HistoryFilterBar::changed()
{
    // Updated before the signal, so a listener already finds the button in its new state.
    m_clear->setEnabled(!criteria().isEmpty());
    emit criteriaChanged();
}

void HistoryFilterBar::showMatches(const HistoryMatches &matches)
{
    const qsizetype count = matches.rows.size();
    const QString total = readableDollars(matches.total);
    // Only a count of exactly 1 takes the singular; an empty list reads "0 payments" with its
    // total.
    m_summary->setText(count == 1 ? tr("1 payment, total %1").arg(total)
                                  : tr("%1 payments, total %2").arg(count).arg(total));
    LeftOutNote::show(m_leftOut, matches.leftOut);
}
