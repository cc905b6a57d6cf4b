#pragma once

#include "core/iso_date.h"
#include "core/money.h"
#include "models/payment_history.h"

#include <QDate>
#include <QList>

#include <limits>
#include <optional>
#include <vector>

// How every view reads a payment: the overview's cards, its chart, the history list with its
// filters, and the CSV. Where these two give nothing, the payment is still listed (under every
// date), but no view can count it.
//
// The day it was paid (isoDay: the day written, in UTC when the date-time carries a zone).
inline std::optional<QDate> paidDay(const PaymentHistory &payment)
{
    return isoDay(payment.date_paid);
}
// What it paid, exactly (Money::fromText).
inline std::optional<Money> paidAmount(const PaymentHistory &payment)
{
    return Money::fromText(payment.paid_amount);
}

// What a total of payments leaves out, and why; every view says it in the same words.
struct LeftOut {
    int unreadableAmounts = 0; // listed, not in the total
    int amountsPastLimit = 0;  // listed, not in the total: it would go past what Money can hold
    int unreadableDates = 0;   // not listed: no period or month can claim them

    bool isEmpty() const { return unreadableAmounts == 0 && amountsPastLimit == 0 && unreadableDates == 0; }
};

// Days from `first` to `last`, both included, or every day. Only every day holds the payments
// whose date cannot be read.
struct DayRange {
    static DayRange everyDay() { return {}; }
    // An invalid day leaves that end open; ends given the wrong way round are swapped.
    static DayRange between(QDate first, QDate last);

    bool any = true;
    qint64 first = 0; // Julian days
    qint64 last = 0;
};

// Payments picked out of a history: their places in it, in its order, and their exact total.
struct HistoryMatches {
    QList<int> rows;
    Money total;
    LeftOut leftOut;
};

// A total being summed: what can be added is, what cannot is counted.
class PaidSum {
public:
    void add(std::optional<Money> amount, LeftOut &leftOut)
    {
        if (!amount)
            ++leftOut.unreadableAmounts;
        else if (const std::optional<Money> sum = m_total.plus(*amount))
            m_total = *sum;
        else
            ++leftOut.amountsPastLimit;
    }
    Money total() const { return m_total; }

private:
    Money m_total;
};

// The day and amount of every payment of one history, read once when it is made, so that each
// total, period or month is one plain pass over numbers.
class PaidFigures {
public:
    PaidFigures() = default;
    explicit PaidFigures(const QList<PaymentHistory> &payments);

    void reserve(qsizetype count);
    // Reads one more payment (a reader that passes over the history anyway does so in its pass).
    void append(const PaymentHistory &payment)
    {
        const std::optional<QDate> day = paidDay(payment);
        m_day.push_back(day ? day->toJulianDay() : kNoDay);
        const std::optional<Money> amount = paidAmount(payment);
        m_cents.push_back(amount ? amount->cents() : kNoAmount);
    }

    int size() const { return int(m_day.size()); }
    std::optional<QDate> day(int i) const
    {
        const qint64 julian = m_day[size_t(i)];
        return julian == kNoDay ? std::nullopt : std::optional<QDate>(QDate::fromJulianDay(julian));
    }
    std::optional<Money> amount(int i) const
    {
        const qint64 cents = m_cents[size_t(i)];
        return cents == kNoAmount ? std::nullopt : std::optional<Money>(Money::fromCents(cents));
    }

    // The payments paid within `days`, and their total.
    HistoryMatches within(const DayRange &days) const
    {
        return within(days, [](int) { return true; });
    }
    // The same, of the payments that `keep(place)` also takes.
    template <typename Keep>
    HistoryMatches within(const DayRange &days, Keep &&keep) const;

private:
    static constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();
    static constexpr qint64 kNoAmount = std::numeric_limits<qint64>::min();

    std::vector<qint64> m_day;   // Julian days; kNoDay when the date cannot be read
    std::vector<qint64> m_cents; // kNoAmount when the amount cannot be read
};

template <typename Keep>
HistoryMatches PaidFigures::within(const DayRange &days, Keep &&keep) const
{
    HistoryMatches matches;
    PaidSum sum;
    for (int i = 0; i < size(); ++i) {
        const qint64 day = m_day[i];
        if (day == kNoDay) {
            if (!days.any) {
                if (keep(i))
                    ++matches.leftOut.unreadableDates;
                continue;
            }
        } else if (!days.any && (day < days.first || day > days.last)) {
            continue;
        }
        if (!keep(i))
            continue;
        matches.rows.append(i);
        sum.add(amount(i), matches.leftOut);
    }
    matches.total = sum.total();
    return matches;
}
