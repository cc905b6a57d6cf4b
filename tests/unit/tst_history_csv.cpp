/*
 * Pins down the exact bytes HistoryCsv::write produces for a list of payments. The tests build
 * payments from plain strings and compare the whole output, header included, so quoting, line ends
 * and encoding are all covered. Text columns, dates and amounts follow different rules: readable
 * dates and amounts are normalised, while other content is kept as text and gets an apostrophe
 * where a spreadsheet could take it for something else.
 */
#include "models/history_csv.h"

#include <QTest>

namespace {

// The arguments follow the order of the record's fields (date, amount, biller, id), which is not
// the column order of the CSV (id, biller, date, amount).
PaymentHistory payment(const QString &date, const QString &amount, const QString &biller, const QString &id)
{
    return PaymentHistory{date, amount, biller, id};
}

// The history list's columns, in its order.
const QByteArray header = "Payment Id,Biller,Date,Amount\r\n";

} // namespace

class tst_history_csv : public QObject {
    Q_OBJECT

private slots:
    // Since the whole output is compared, a byte order mark in front of the header would fail
    // here, as would a missing line end.
    void headerAloneWithoutPaymentsAndNoByteOrderMark() { QCOMPARE(HistoryCsv::write({}), header); }

    void recordsInOrderEachEndedByCrLf()
    {
        // The later payment comes first and must stay first: the writer does not sort by date. The
        // last record ends in CR LF too.
        const QByteArray csv = HistoryCsv::write(
            {payment("2024-03-05", "1234.5", "Water Co", "tx-1"), payment("2024-02-29", "-5", "Power, Inc.", "tx-2")});
        QCOMPARE(csv, header
                          + "tx-1,Water Co,2024-03-05,1234.50\r\n"
                            "tx-2,\"Power, Inc.\",2024-02-29,-5.00\r\n");
    }

    // Names and ids are whatever the service stored: each is written in both text columns.
    void hostileTexts_data()
    {
        QTest::addColumn<QString>("text");
        // Holds the field as it stands in the file, with the surrounding quotes, doubled quotes
        // and apostrophes already in place.
        QTest::addColumn<QByteArray>("field");

        QTest::newRow("plain") << "Gas & Light" << QByteArray("Gas & Light");
        QTest::newRow("empty") << "" << QByteArray("");
        QTest::newRow("comma") << "Smith, Jones" << QByteArray("\"Smith, Jones\"");
        QTest::newRow("quotes") << "The \"Best\" Co" << QByteArray("\"The \"\"Best\"\" Co\"");
        QTest::newRow("only a quote") << "\"" << QByteArray("\"\"\"\"");
        QTest::newRow("CRLF inside") << "line one\r\nline two" << QByteArray("\"line one\r\nline two\"");
        QTest::newRow("LF inside") << "a\nb" << QByteArray("\"a\nb\"");
        // Both steps show here: an apostrophe goes before the equals sign, and because the text
        // holds quotes and a comma, the field is wrapped and each inner quote doubled.
        QTest::newRow("formula =") << "=HYPERLINK(\"http://x\",\"y\")"
                                   << QByteArray("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"");
        QTest::newRow("formula +") << "+1+cmd|' /C calc'!A0" << QByteArray("'+1+cmd|' /C calc'!A0");
        QTest::newRow("formula -") << "-2+3" << QByteArray("'-2+3");
        // An id is text even when it looks like a number, so it gets the apostrophe; the amount -5
        // in datesAndAmounts_data does not.
        QTest::newRow("negative-looking id") << "-5.00" << QByteArray("'-5.00");
        QTest::newRow("formula @") << "@SUM(A1:A9)" << QByteArray("'@SUM(A1:A9)");
        // Two apostrophes are expected: one because the field begins with a tab, and one before
        // the equals sign, since the tab may itself end a cell.
        QTest::newRow("leading tab") << "\t=1" << QByteArray("\"'\t'=1\"");
        QTest::newRow("leading CR") << "\r=1" << QByteArray("\"'\r'=1\"");
        // Where a spreadsheet reading with another separator, or past the quotes, starts a cell.
        QTest::newRow("semicolon, then =") << "Acme;=HYPERLINK(1)" << QByteArray("\"Acme;'=HYPERLINK(1)\"");
        QTest::newRow("tab, then @") << "a\t@SUM(1)" << QByteArray("\"a\t'@SUM(1)\"");
        QTest::newRow("comma, then -") << "x,-2+3" << QByteArray("\"x,'-2+3\"");
        QTest::newRow("line break, then +") << "two\n+1" << QByteArray("\"two\n'+1\"");
        // The inner quote is doubled and the apostrophe lands after the pair, directly before the
        // equals sign.
        QTest::newRow("quote, then =") << "q\"=1" << QByteArray("\"q\"\"'=1\"");
        // A semicolon does not separate fields in this format, yet it forces quotes, so a reader
        // that splits on semicolons still sees one field.
        QTest::newRow("semicolon alone") << "a;b" << QByteArray("\"a;b\"");
        // Signs count only at the start of the text or after a separator, quote or line break; in
        // the middle of a word they change nothing.
        QTest::newRow("sign later is fine") << "A=B-C+D@E" << QByteArray("A=B-C+D@E");
        QTest::newRow("leading blank then =") << " =1" << QByteArray(" =1");
        QTest::newRow("single quote") << "'quoted'" << QByteArray("'quoted'");
        QTest::newRow("non-Latin") << QStringLiteral("Тепловые сети 東京電力 Ünïcø∂e")
                                   << QStringLiteral("Тепловые сети 東京電力 Ünïcø∂e").toUtf8();
    }

    void hostileTexts()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, field);
        QCOMPARE(HistoryCsv::write({payment("2024-03-05", "1.00", text, text)}),
                 header + field + "," + field + ",2024-03-05,1.00\r\n");
    }

    void datesAndAmounts_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QByteArray>("dateField");
        QTest::addColumn<QByteArray>("amountField");

        QTest::newRow("whole amount") << "2024-03-05"
                                      << "30" << QByteArray("2024-03-05") << QByteArray("30.00");
        QTest::newRow("negative stays a number") << "2024-03-05"
                                                 << "-5" << QByteArray("2024-03-05") << QByteArray("-5.00");
        QTest::newRow("plus sign dropped") << "2024-03-05"
                                           << "+1.5" << QByteArray("2024-03-05") << QByteArray("1.50");
        QTest::newRow("large, no separators") << "2024-03-05"
                                              << "1234567.8" << QByteArray("2024-03-05") << QByteArray("1234567.80");
        // A blank amount stays an empty field, neither 0.00 nor an apostrophe.
        QTest::newRow("blank amount") << "2024-03-05"
                                      << "" << QByteArray("2024-03-05") << QByteArray("");
        // What the client could not read, a spreadsheet does not count either: the text as
        // received, marked as text.
        QTest::newRow("amount with separators kept as text")
            << "2024-03-05"
            << "1,234.50" << QByteArray("2024-03-05") << QByteArray("\"'1,234.50\"");
        QTest::newRow("decimal comma kept as text") << "2024-03-05"
                                                    << "12,50" << QByteArray("2024-03-05") << QByteArray("\"'12,50\"");
        QTest::newRow("currency sign kept as text") << "2024-03-05"
                                                    << "$12.50" << QByteArray("2024-03-05") << QByteArray("'$12.50");
        // Rounding would change the sum, so an amount finer than a cent is not treated as a number
        // at all.
        QTest::newRow("fraction of a cent kept as text")
            << "2024-03-05"
            << "10.005" << QByteArray("2024-03-05") << QByteArray("'10.005");
        QTest::newRow("unreadable amount made safe") << "2024-03-05"
                                                     << "-1+1" << QByteArray("2024-03-05") << QByteArray("'-1+1");
        QTest::newRow("date-time") << "2024-03-05 10:00:00"
                                   << "1" << QByteArray("2024-03-05") << QByteArray("1.00");
        // 23:30 at five hours behind UTC is 04:30 UTC on the next day, so March 5 is written as
        // March 6.
        QTest::newRow("offset moves to the UTC day") << "2024-03-05T23:30:00-05:00"
                                                     << "1" << QByteArray("2024-03-06") << QByteArray("1.00");
        // 2024 is a leap year, but February still ends on the 29th; the date is not rolled over
        // into March.
        QTest::newRow("impossible date kept as text") << "2024-02-30"
                                                      << "1" << QByteArray("'2024-02-30") << QByteArray("1.00");
        QTest::newRow("another form of date kept as text") << "03/05/2024"
                                                           << "1" << QByteArray("'03/05/2024") << QByteArray("1.00");
        QTest::newRow("words kept as text") << "last Tuesday"
                                            << "1" << QByteArray("'last Tuesday") << QByteArray("1.00");
        QTest::newRow("date text made safe") << "=NOW()"
                                             << "1" << QByteArray("'=NOW()") << QByteArray("1.00");
    }

    void datesAndAmounts()
    {
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QByteArray, dateField);
        QFETCH(QByteArray, amountField);
        // The id and biller need no quoting, so a mismatch can only come from the date or amount
        // field or the frame around them.
        QCOMPARE(HistoryCsv::write({payment(date, amount, "Biller", "tx")}),
                 header + "tx,Biller," + dateField + "," + amountField + "\r\n");
    }
};

QTEST_GUILESS_MAIN(tst_history_csv)
#include "tst_history_csv.moc"
