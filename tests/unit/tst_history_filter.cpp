/*
 * Tests how a payment history is narrowed by period, search words and biller, and how the matches
 * are totalled. Each test builds a HistoryFilter over a fixed list, fills in a HistoryCriteria and
 * calls apply with an explicit day as today, so no result depends on the clock. The returned
 * matches hold row numbers into the filter's payments, a total, and counts of what was left out.
 * Text folding and the biller list, on which search and choice rest, are checked directly as well.
 */
#include "models/history_filter.h"

#include <QTest>

namespace {

// Turns row numbers into ids so that expectations can be read. The matches must come from the same
// filter, as the numbers index its payments; the order of the rows is kept.
QStringList idsOf(const HistoryFilter &filter, const HistoryMatches &matches)
{
    QStringList ids;
    for (int row : matches.rows)
        ids << filter.payments().at(row).transaction_id;
    return ids;
}

// Paid dates that sit on the edges of months and years, as the service may write them; the id
// says on which day the overview counts each one.
const QList<PaymentHistory> kDated{
    {"2025-12-31T23:59:59Z", "1", "Metro Power", "dec31"},
    {"2026-01-01", "1", "Metro Power", "jan01"},
    {"2026-01-31 10:00:00", "1", "Metro Power", "jan31"},
    {"2026-02-01T01:00:00+03:00", "1", "Metro Power", "jan31_utc"}, // 22:00 UTC the day before
    {"2025-11-30T23:30:00-05:00", "1", "Metro Power", "dec01_utc"}, // 04:30 UTC the day after
    {"2025-11-01", "1", "Metro Power", "nov01"},
    {"2025-02-01", "1", "Metro Power", "feb01"},
    {"2025-01-31", "1", "Metro Power", "jan31_2025"},
    {"2024-02-29", "1", "Metro Power", "feb29"},
    {"not a date", "1", "Metro Power", "unreadable"},
    {"2026-02-30", "1", "Metro Power", "no_such_day"},
    {"", "1", "Metro Power", "blank"},
};

} // namespace

class tst_history_filter : public QObject {
    Q_OBJECT
private slots:
    // The expected ids stand in the order of kDated, not by date: a filter that sorted its matches
    // would fail these rows.
    void periodsCountWholeDaysAsTheOverviewReadsThem_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("ids");
        const QDate mid(2026, 1, 15);
        // Only the custom rows pass from and to; the others leave them as null dates. The period
        // travels as an int, which needs no meta type of its own, and is cast back in the test.
        const auto row = [](const char *name, QDate today, HistoryPeriod period, QStringList ids, QDate from = {},
                            QDate to = {}) { QTest::newRow(name) << today << int(period) << from << to << ids; };
        row("this month", mid, HistoryPeriod::ThisMonth, {"jan01", "jan31", "jan31_utc"});
        row("this month, on its last day", QDate(2026, 1, 31), HistoryPeriod::ThisMonth,
            {"jan01", "jan31", "jan31_utc"});
        // The payment written as 01:00 on February 1 at +03:00 falls on January 31 in UTC, so
        // February has nothing to show.
        row("an offset moves a payment out of the month", QDate(2026, 2, 1), HistoryPeriod::ThisMonth, {});
        // Steps back over the turn of the year. The payment dated November 30 at 23:30 -05:00 is
        // already December 1 in UTC and so belongs here.
        row("last month in January is December", mid, HistoryPeriod::LastMonth, {"dec31", "dec01_utc"});
        row("last month after a month end", QDate(2026, 2, 1), HistoryPeriod::LastMonth,
            {"jan01", "jan31", "jan31_utc"});
        // March 31 has no counterpart in February, so the month before must be found by month and
        // not by keeping the day number.
        row("last month is a leap February", QDate(2024, 3, 31), HistoryPeriod::LastMonth, {"feb29"});
        // From January 15, 2026 the period reaches back to November 1, 2025, the first day of that
        // month, and not to October 15.
        row("last 3 months: this one and the two before", mid, HistoryPeriod::Last3Months,
            {"dec31", "jan01", "jan31", "jan31_utc", "dec01_utc", "nov01"});
        // The period begins on February 1, 2025. The payment of January 31, 2025 is one day too
        // early, although it lies in the same month of the previous year.
        row("last 12 months: this one and the eleven before", mid, HistoryPeriod::Last12Months,
            {"dec31", "jan01", "jan31", "jan31_utc", "dec01_utc", "nov01", "feb01"});
        row("all, unreadable dates too", mid, HistoryPeriod::All,
            {"dec31", "jan01", "jan31", "jan31_utc", "dec01_utc", "nov01", "feb01", "jan31_2025", "feb29", "unreadable",
             "no_such_day", "blank"});
        // With both ends on the same day the period is that whole day: it takes in the payment at
        // 10:00 and the one at 22:00 UTC.
        row("custom: one day, both ends included", mid, HistoryPeriod::Custom, {"jan31", "jan31_utc"},
            QDate(2026, 1, 31), QDate(2026, 1, 31));
        row("custom: a month, both ends included", mid, HistoryPeriod::Custom, {"dec31", "dec01_utc"},
            QDate(2025, 12, 1), QDate(2025, 12, 31));
        // Same days as the row before but swapped, and the result must be the same instead of
        // empty.
        row("custom: ends the wrong way round", mid, HistoryPeriod::Custom, {"dec31", "dec01_utc"}, QDate(2025, 12, 31),
            QDate(2025, 12, 1));
        row("custom: Feb 29", mid, HistoryPeriod::Custom, {"feb29"}, QDate(2024, 2, 29), QDate(2024, 2, 29));
        // No last day is given, so the period runs on without an end; only the first day limits
        // it.
        row("custom: open last day", mid, HistoryPeriod::Custom, {"jan01", "jan31", "jan31_utc"}, QDate(2026, 1, 1));
        // Two hundred years still do not catch a date that cannot be read: February 30 is left out
        // like the blank one and the words.
        row("custom: every readable date, no unreadable one", mid, HistoryPeriod::Custom,
            {"dec31", "jan01", "jan31", "jan31_utc", "dec01_utc", "nov01", "feb01", "jan31_2025", "feb29"},
            QDate(1900, 1, 1), QDate(2100, 1, 1));
    }
    void periodsCountWholeDaysAsTheOverviewReadsThem()
    {
        QFETCH(QDate, today);
        QFETCH(int, period);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, ids);
        const HistoryFilter filter(kDated);
        HistoryCriteria criteria;
        criteria.period = HistoryPeriod(period);
        criteria.from = from;
        criteria.to = to;
        const HistoryMatches matches = filter.apply(criteria, today);
        QCOMPARE(idsOf(filter, matches), ids);
        // The three that no period can claim are counted as left out of every period.
        QCOMPARE(matches.leftOut.unreadableDates, criteria.period == HistoryPeriod::All ? 0 : 3);
    }

    void searchIgnoresCaseAndAccentsInBillerAndId_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("without accents") << "electricite" << QStringList{"ch_0012", "CH_0099"};
        QTest::newRow("capitals with accents") << "ÉLECTRICITÉ" << QStringList{"ch_0012", "CH_0099"};
        QTest::newRow("part of an id, other case") << "CH_00" << QStringList{"ch_0012", "CH_0099"};
        // The stored name is written in full-width letters, which must compare equal to the plain
        // ones typed here.
        QTest::newRow("full-width letters") << "fiber one" << QStringList{"tx_7"};
        QTest::newRow("a tab and two spaces in the name") << "water and sewer" << QStringList{"tx_8"};
        QTest::newRow("blanks around") << "  paris " << QStringList{"ch_0012"};
        // The texts are "Metro Power" and "tx_6". Joined without a break they would contain
        // "powertx", so this row fails if the two are searched as one string.
        QTest::newRow("never across biller and id") << "powertx" << QStringList{};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
        // Amounts and dates are narrowed by the period, not the words: neither form an amount is
        // written in finds it.
        QTest::newRow("an amount as stored") << "4736" << QStringList{};
        QTest::newRow("an amount as shown") << "4,736.47" << QStringList{};
        QTest::newRow("empty: every payment") << "" << QStringList{"ch_0012", "CH_0099", "tx_6", "tx_7", "tx_8"};
    }
    void searchIgnoresCaseAndAccentsInBillerAndId()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, ids);
        const HistoryFilter filter({{"2026-01-01", "1", "Électricité de Paris", "ch_0012"},
                                    {"2026-01-01", "1", "ELECTRICITE NORD", "CH_0099"},
                                    {"2026-01-01", "4736.47", "Metro Power", "tx_6"},
                                    {"2026-01-01", "1", "Ｆｉｂｅｒ Ｏｎｅ", "tx_7"},
                                    {"2026-01-01", "1", "Water\tand  Sewer", "tx_8"}});
        HistoryCriteria criteria;
        criteria.search = search;
        QCOMPARE(idsOf(filter, filter.apply(criteria, QDate(2026, 1, 15))), ids);
        // Period and biller keep their defaults, so the search alone decides whether the criteria
        // are empty. That is so only in the last row.
        QCOMPARE(criteria.isEmpty(), search.trimmed().isEmpty());
    }

    // Text as the search compares it. Plain ASCII, and visible ASCII even more so, takes a shorter
    // way that must end where the general one does: control characters out, blanks simplified,
    // case folded.
    void foldedTextDropsCaseAccentsAndControls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ASCII capitals") << "CH_00AB Water"
                                        << "ch_00ab water";
        // The punctuation guards against a shortcut that sets the lower-case bit on every
        // character: that would turn "[" into "{" and "@" into a backquote. Only the letters may
        // change.
        QTest::newRow("visible ASCII only") << "WAL_cc5cB48246[~]{@}"
                                            << "wal_cc5cb48246[~]{@}";
        QTest::newRow("ASCII blanks and line breaks") << "  Water\t\tand \r\n Sewer\v\f"
                                                      << "water and sewer";
        // Control characters vanish without leaving a blank, unlike tabs and line breaks. The
        // literal is split after \x1f because the digits 12 would otherwise be read as part of the
        // escape.
        QTest::newRow("ASCII control characters") << QStringLiteral("ch\x01_00\x1f"
                                                                    "12\x7f")
                                                  << "ch_0012";
        QTest::newRow("ASCII only blanks") << " \t "
                                           << "";
        QTest::newRow("accents") << "Électricité"
                                 << "electricite";
        QTest::newRow("full-width letters") << "Ｆｉｂｅｒ"
                                            << "fiber";
        // The no-break space lies outside ASCII, so it takes the general way, and must still end
        // as an ordinary blank.
        QTest::newRow("no-break space") << "x\u00a0y"
                                        << "x y";
        // The capital sharp s becomes the small one and is not spelled out as "ss".
        QTest::newRow("a letter folded alone") << "STRAẞE"
                                               << "straße";
    }
    void foldedTextDropsCaseAccentsAndControls()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(HistoryFilter::folded(text), expected);
    }

    // The biller choice lists each name once, sorted without regard to case or accents, and picks
    // exactly that name; the criteria narrow together.
    void billerChoiceIsExactAndCombinesWithTheRest()
    {
        const HistoryFilter filter({{"2026-01-03", "1", "metro power", "a"},
                                    {"2026-01-04", "2", "Électricité", "b"},
                                    {"2026-01-05", "3", "Aqua", "c"},
                                    {"2025-12-06", "4", "Metro Power", "d"},
                                    {"2026-01-07", "5", "aqua", "e"},
                                    {"2026-01-08", "6", "Metro Power", "f"}});
        // "Metro Power" occurs twice in the history but once here, while spellings that differ in
        // case stay separate. Between two such spellings the capitals come first, whatever their
        // order in the history. The accented name sorts under E.
        QCOMPARE(filter.billers(), (QStringList{"Aqua", "aqua", "Électricité", "Metro Power", "metro power"}));
        const QDate today(2026, 1, 20);
        HistoryCriteria criteria;
        criteria.biller = "Metro Power";
        // Payment "a" is spelled in lower case and must not be picked: the choice does not fold
        // case as the search does.
        QCOMPARE(idsOf(filter, filter.apply(criteria, today)), (QStringList{"d", "f"}));
        criteria.period = HistoryPeriod::ThisMonth;
        // Of the two, "d" was paid in December, so adding the month leaves only "f".
        QCOMPARE(idsOf(filter, filter.apply(criteria, today)), QStringList{"f"});
        criteria.search = "zzz";
        QVERIFY(filter.apply(criteria, today).rows.isEmpty());
        // Resets the period and the search as well, so the next result depends on the biller name
        // alone.
        criteria = {};
        criteria.biller = "Nobody";
        const HistoryMatches none = filter.apply(criteria, today);
        QVERIFY(none.rows.isEmpty());
        QCOMPARE(none.total, Money());
        // Criteria are empty when nothing is asked for, not when nothing is found.
        QVERIFY(!criteria.isEmpty());
    }

    void totalsAreExactOverTheMatchesOnly_data()
    {
        QTest::addColumn<QStringList>("kept");    // amounts of payments the search keeps
        QTest::addColumn<QStringList>("dropped"); // and of payments it leaves out
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<int>("unreadable");
        QTest::addColumn<int>("pastLimit");
        // 10 and 20 cents make exactly 30, whereas adding 0.1 and 0.2 as doubles does not give
        // exactly 0.3. The 5 belongs to a payment the search drops.
        QTest::newRow("tenths that a double gets wrong")
            << QStringList{"0.10", "0.20"} << QStringList{"5"} << qint64(30) << 0 << 0;
        // 10 and 5.5 make 1550 cents. "abc" and "1e3" are the two unreadable ones, so exponent
        // notation is not accepted; "x" is not counted because its payment does not match.
        QTest::newRow("unreadable amounts listed, not counted")
            << QStringList{"10", "abc", "5.5", "1e3"} << QStringList{"x"} << qint64(1550) << 2 << 0;
        QTest::newRow("a refund") << QStringList{"-5.00", "5"} << QStringList{} << qint64(0) << 0 << 0;
        // The first amount is the largest total there is. One more cent would pass the limit, so
        // that payment is counted as past it and the total stays put.
        QTest::newRow("past what can be shown")
            << QStringList{"9999999999999.99", "0.01"} << QStringList{} << Money::maxCents() << 0 << 1;
        QTest::newRow("only the dropped ones are unreadable")
            << QStringList{"1.01"} << QStringList{"oops", "?"} << qint64(101) << 0 << 0;
    }
    void totalsAreExactOverTheMatchesOnly()
    {
        QFETCH(QStringList, kept);
        QFETCH(QStringList, dropped);
        QFETCH(qint64, cents);
        QFETCH(int, unreadable);
        QFETCH(int, pastLimit);
        QList<PaymentHistory> history;
        // "Keep Gas" contains the search word once case is folded; neither "Other" nor its id
        // does. That alone splits the two groups, as all dates are the same.
        for (const QString &amount : kept)
            history.append({"2026-01-02", amount, "Keep Gas", "k"});
        for (const QString &amount : dropped)
            history.append({"2026-01-02", amount, "Other", "o"});
        const HistoryFilter filter(history);
        HistoryCriteria criteria;
        criteria.search = "keep";
        const HistoryMatches matches = filter.apply(criteria, QDate(2026, 1, 3));
        // Payments with an unreadable or excess amount still appear among the rows; they are
        // missing only from the total.
        QCOMPARE(matches.rows.size(), kept.size());
        QCOMPARE(matches.total.cents(), cents);
        QCOMPARE(matches.leftOut.unreadableAmounts, unreadable);
        QCOMPARE(matches.leftOut.amountsPastLimit, pastLimit);
    }
};

QTEST_GUILESS_MAIN(tst_history_filter)
#include "tst_history_filter.moc"
