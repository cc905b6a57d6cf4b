#pragma once

#include "models/paid_figures.h"
#include "models/payment_history.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

// The periods the history page offers. Each named period is made of whole calendar months and
// counts the current month in: "Last 3 months" is this month and the two before it, "Last 12
// months" this month and the eleven before it, so the payments made so far this month are never
// left out of a recent period. "Last month" is the calendar month before this one, as on the
// overview's card.
enum class HistoryPeriod { All, ThisMonth, LastMonth, Last3Months, Last12Months, Custom };

// What the user narrowed the history to.
struct HistoryCriteria {
    QString search; // in the biller's name or the payment id; case and accents ignored
    HistoryPeriod period = HistoryPeriod::All;
    QDate from;                    // Custom: the first and last day, both included, in either order;
    QDate to;                      // a day left unset leaves that end open
    std::optional<QString> biller; // exactly this name, or every biller

    // Nothing narrowed: every payment shows.
    bool isEmpty() const;
};

// Narrows one payment history. Everything a filter looks at is worked out once, when the filter is
// made (the folded search text, and the paid day and amount as PaidFigures reads them), so that
// each change of the criteria is one plain pass over the payments: with 100,000 of them a
// keystroke costs a few milliseconds. A payment whose paid date cannot be read shows only when
// every period is asked for ("All"), since no period can claim it; the matches count it as left
// out otherwise.
class HistoryFilter {
public:
    explicit HistoryFilter(const QList<PaymentHistory> &payments);

    int size() const { return int(m_payments.size()); }
    const QList<PaymentHistory> &payments() const { return m_payments; }

    // `today` is the current local date: the named periods are counted from its month.
    HistoryMatches apply(const HistoryCriteria &criteria, const QDate &today) const;

    // The distinct biller names, sorted without regard to case or accents.
    const QStringList &billers() const { return m_billers; }

    // The first and last day of a named period (Custom and All have none: {}).
    static std::pair<QDate, QDate> periodDays(HistoryPeriod period, const QDate &today);
    // The days the criteria's period covers, counted from `today`'s month. The overview's cards
    // take their periods from here, so "Last month" is one month everywhere.
    static DayRange daysOf(const HistoryCriteria &criteria, const QDate &today);

    // Text as the search compares it: searchFolded (core/search_text.h), case and accents left out.
    static QString folded(QStringView text);

private:
    QList<PaymentHistory> m_payments;
    PaidFigures m_figures;
    QStringList m_billers;
    // One entry per payment. The folded texts of all payments lie end to end in one string, so a
    // scan reads memory in order; a biller is its place in m_billers.
    QString m_keys;
    std::vector<qsizetype> m_keyStart; // size() + 1 entries
    std::vector<int> m_billerIndex;
};
