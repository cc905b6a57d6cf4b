#include "core/app_settings.h"
#include "core/display_language.h"
#include "history/history_filter_bar.h"
#include "history/overview_breakdown.h"
#include "history/paper_job.h"
#include "payments/credit_card_form.h"
#include "payments/pay_via_orvo_wallet.h"
#include "payments/wallet_stripe_checkout.h"
#include "platform/main_window.h"
#include "screen_harness.h"
#include "toolkit/save_file_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

namespace {

// What a real PDF reader finds in the file: poppler's pdftotext (in reading order, or with the
// page's layout kept, so that a table row reads as one line) and pdfinfo.
QString pdfText(const QString &path, bool layout = false, int page = 0)
{
    // Page 0 reads the whole document; any higher number sets both the first and the last page to
    // it, so that just this page is read.
    QStringList arguments;
    if (layout)
        arguments << "-layout";
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    QProcess reader;
    // The "-" at the end sends the text to standard output, and the encoding is fixed to UTF-8
    // because the output is decoded as that below.
    reader.start("pdftotext", arguments << "-enc"
                                        << "UTF-8" << path << "-");
    // A failure comes back as text with the tool's own message, so a caller's failed search prints
    // why there was nothing to find.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return QStringLiteral("(pdftotext failed: %1)").arg(QString::fromUtf8(reader.readAllStandardError()));
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The count comes from the "Pages:" line of pdfinfo. Without such a line, as when the tool fails
// or the file is missing, the result is -1, which no real document can have.
int pdfPages(const QString &path)
{
    QProcess info;
    info.start("pdfinfo", {path});
    info.waitForFinished(60000);
    const QRegularExpressionMatch pages = QRegularExpression(R"(^Pages:\s+(\d+)$)", QRegularExpression::MultilineOption)
                                              .match(QString::fromUtf8(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// Counts the rows of the listing that begin with a page number, an image number and the type
// "image". The title rows do not match, nor do the masks that pdfimages lists as "smask", so a
// picture with transparency still counts once.
int pdfImages(const QString &path)
{
    QProcess images;
    images.start("pdfimages", {"-list", path});
    images.waitForFinished(60000);
    return int(QString::fromUtf8(images.readAllStandardOutput())
                   .count(QRegularExpression(R"(^\s*\d+\s+\d+\s+image\b)", QRegularExpression::MultilineOption)));
}

// The text of the snack bar showing over `navigator` ("" when none).
QString toastOn(Navigator *navigator)
{
    // The cast relies on the overlay named "toast" being a label.
    for (QWidget *overlay : navigator->overlays()) {
        if (overlay->objectName() == QLatin1String("toast"))
            return static_cast<QLabel *>(overlay)->text();
    }
    return {};
}

// Runs of blanks as one space, so that a text reads the same however a line was broken.
QString spaced(const QString &text)
{
    // The gaps between table columns shrink as well, so a row can be searched for as "Metro Power
    // 3 $ 100.29".
    return text.simplified();
}

// The dates hang on today so that the "this month" filter has something to find whenever the tests
// run. The payments below fall on the 2nd to 4th of this month and on the 5th and 6th of the last
// one, days that every month has. These constants must stand above the list, as it is built from
// them in the order of the file.
const QDate kToday = QDate::currentDate();
const QDate kThisMonth(kToday.year(), kToday.month(), 1);
const QDate kLastMonth = kThisMonth.addMonths(-1);

// Amounts whose sum a double gets wrong in the cents (0.1 + 0.2), thousands to separate, a
// biller with payments in two months, an amount that is not a number.
const QList<PaymentHistory> kHistory{
    {kThisMonth.addDays(1).toString(Qt::ISODate), "0.10", "Metro Power", "ch_0001"},
    {kThisMonth.addDays(2).toString(Qt::ISODate), "0.20", "Metro Power", "ch_0002"},
    {kThisMonth.addDays(3).toString(Qt::ISODate) + "T15:30:00Z", "1234567.61", "Aqua Water", "ch_0003"},
    {kLastMonth.addDays(4).toString(Qt::ISODate), "99.99", "Metro Power", "tx_0004"},
    {kLastMonth.addDays(5).toString(Qt::ISODate), "abc", "Aqua Water", "tx_0005"},
};

struct HistoryPapers : ScreenHarness {
    QTemporaryDir dir;
    QString savedTo;
    SaveFileDialog::TestDialog saveDialog{
        [this](QWidget *, const QString &, const QString &suggested, const QString &) {
            suggestedName = QFileInfo(suggested).fileName();
            return savedTo;
        }};
    QString suggestedName;
    OverviewBreakdown *page;
    HistoryFilterBar *bar;

    explicit HistoryPapers(const QList<PaymentHistory> &history = kHistory)
    {
        // The address is stored before the page exists, since the papers name it as the payer.
        waitFor(SessionStore::setUserEmail("ada@orvo.test"));
        page = push(new OverviewBreakdown(history, "Payment History", "All Payments"));
        bar = page->filterBar();
        // The window has to be active for the tests that rely on keyboard focus and shortcuts.
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
    }

    // `row` counts the rows as listed at that moment, so after a filter row 0 is the first payment
    // left. Setting the selection with ClearAndSelect leaves exactly this row chosen.
    void select(int row) const
    {
        page->list()->setCurrentIndex(page->list()->model()->index(row, 0));
        page->list()->selectionModel()->select(page->list()->model()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect);
    }

    // Saves with `button` to `name` in the scratch folder and waits for the snack bar.
    QString save(QPushButton *button, const QString &name)
    {
        // The spy is connected before the click so that the end of the job cannot be missed. The
        // job is found as a child of the button, which lets the same helper serve receipts and
        // statements.
        savedTo = dir.filePath(name);
        QSignalSpy ended(button->findChild<PaperJob *>(), &PaperJob::finished);
        QTest::mouseClick(button, Qt::LeftButton);
        // An empty path tells the caller that the job did not end within a minute or left no file.
        if (!ended.wait(60000) || !QFile::exists(savedTo))
            return {};
        // With ORVO_SHOTS_DIR set, the papers are kept there for a look (pdftoppm -png).
        if (const QString shots = qEnvironmentVariable("ORVO_SHOTS_DIR"); !shots.isEmpty())
            QFile::copy(savedTo, QDir(shots).filePath(QString(QTest::currentTestFunction()) + "-" + name));
        return savedTo;
    }
};

// The payment ids in the order a reader finds them.
QStringList idsIn(const QString &text)
{
    // An id is "ch_" or "tx_" with at least four digits. Repeats are kept, so comparing the list
    // also shows a payment printed twice or out of order.
    QStringList ids;
    auto matches = QRegularExpression(R"(\b(?:ch|tx)_\d{4,}\b)").globalMatch(text);
    while (matches.hasNext())
        ids << matches.next().captured();
    return ids;
}

} // namespace

class tst_papers : public QObject {
    Q_OBJECT
private slots:
    // A payment of the list, chosen and saved: one page with the icon, the name and every field
    // as a reader reads them.
    void aReceiptOfTheHistoryHoldsEveryField()
    {
        HistoryPapers h;
        QPushButton *button = h.bar->saveReceiptButton();
        QCOMPARE(button->text(), QString("Save receipt..."));
        // Nothing is selected yet, so neither the button nor the menu's action has a payment to
        // write.
        QVERIFY(!button->isEnabled());
        QVERIFY(!h.page->saveReceiptAction()->isEnabled());
        // Row 2 is the one payment with a time of day, 15:30 UTC, and with thousands to separate,
        // so the receipt has to show "3:30 PM UTC" and "1,234,567.61".
        h.select(2);
        QVERIFY(button->isEnabled() && h.page->saveReceiptAction()->isEnabled());
        saveShot(&h.root, "papers-history");
        const QString path = h.save(button, "receipt.pdf");
        QVERIFY(!path.isEmpty());
        QCOMPARE(h.suggestedName, QString("orvotally-receipt-ch_0003.pdf"));
        QCOMPARE(h.toastText(), QString("Saved receipt to receipt.pdf"));
        QCOMPARE(pdfPages(path), 1);
        QCOMPARE(pdfImages(path), 1); // the icon
        const QString text = spaced(pdfText(path));
        // The expected date is built with a fixed US locale, so the result does not depend on the
        // settings of the machine.
        const QString when =
            QLocale(QLocale::English, QLocale::UnitedStates).toString(kThisMonth.addDays(3), "MMM d, yyyy")
            + ", 3:30 PM UTC";
        // Label and value are searched for as one string, which also checks that a reader meets
        // them side by side.
        for (const QString &field : {QString("Orvotally"), QString("Payment receipt"), QString("Paid by ada@orvo.test"),
                                     QString("Paid to Aqua Water"), QString("Amount $ 1,234,567.61"),
                                     QString("Date and time ") + when, QString("Payment ID ch_0003")})
            QVERIFY2(text.contains(field), qPrintable(field + " not in: " + text));
        // The history does not say how a payment was paid, so the receipt does not either.
        QVERIFY(!text.contains("Paid with"));

        // The list's context menu saves the same; a new selection after a filter starts afresh.
        QVERIFY(h.page->list()->actions().contains(h.page->saveReceiptAction()));
        // The filter drops the selection, and both ways to save are disabled until a row is chosen
        // again. Row 0 of the narrowed list is then ch_0001.
        QTest::keyClicks(h.bar->searchField(), "metro");
        QVERIFY(!button->isEnabled() && !h.page->saveReceiptAction()->isEnabled());
        h.select(0);
        h.savedTo = h.dir.filePath("second.pdf");
        h.page->saveReceiptAction()->trigger();
        // The first snack bar may still be showing, so the wait is for the new file's name.
        QTRY_COMPARE(h.toastText(), QString("Saved receipt to second.pdf"));
        QVERIFY(spaced(pdfText(h.savedTo)).contains("Payment ID ch_0001"));
    }

    // A receipt is written in the language the client shows, its figures in that language's way.
    void aReceiptIsInTheLanguageInUse()
    {
        // The language is switched before the page is built, so that the page and the paper are
        // both in Spanish.
        useLanguage(Language::Spanish);
        // A failed check returns from the test at once; the guard brings English back even then,
        // or the tests after this one would read Spanish.
        const auto english = qScopeGuard([] { useLanguage(Language::English); });
        HistoryPapers h;
        h.select(2);
        const QString path = h.save(h.bar->saveReceiptButton(), "recibo.pdf");
        QVERIFY(!path.isEmpty());
        QCOMPARE(h.toastText(), QString("Se guardó su recibo en recibo.pdf"));
        const QString text = spaced(pdfText(path));
        // The same payment as in the English test now has the day before the month and a 24-hour
        // time.
        const QString when = displayLocale().toString(kThisMonth.addDays(3), "d MMM yyyy") + ", 15:30 UTC";
        for (const QString &field :
             {QString("Pagado por ada@orvo.test"), QString("Pagado a Aqua Water"), QString("Monto $ 1,234,567.61"),
              QString("Fecha y hora ") + when, QString("ID de pago ch_0003")})
            QVERIFY2(text.contains(field), qPrintable(field + " not in: " + text));
    }

    // What the list shows, after its period and biller filters, as a statement: the choices, the
    // payments, a subtotal per biller and the exact total, with a page number.
    void aStatementHoldsTheListedPaymentsSubtotalsAndTheExactTotal()
    {
        HistoryPapers h;
        const QString all = h.save(h.bar->saveStatementButton(), "all.pdf");
        QVERIFY(!all.isEmpty());
        QCOMPARE(h.suggestedName, QString("orvotally-statement.pdf"));
        QCOMPARE(h.toastText(), QString("Saved statement to all.pdf"));
        // With the layout kept, a table row comes out as one line, so its cells can be searched
        // for together.
        const QString text = pdfText(all, true);
        QCOMPARE(idsIn(text), (QStringList{"ch_0001", "ch_0002", "ch_0003", "tx_0004", "tx_0005"}));
        const QString flat = spaced(text);
        // The total is 0.10 + 0.20 + 1,234,567.61 + 99.99 = 1,234,667.90. The amount "abc" adds
        // nothing to it, yet its payment is counted: Aqua Water has 2 payments with the sum of
        // one, and all 5 are in the count.
        for (const QString &words :
             {QString("Statement of payments"), QString("Prepared for: ada@orvo.test"), QString("Period: All dates"),
              QString("Biller: All billers"), QString("5 payments, total $ 1,234,667.90"),
              QString("Aqua Water 2 $ 1,234,567.61"), QString("Metro Power 3 $ 100.29"),
              QString("Total of 5 payments: $ 1,234,667.90"),
              QString("1 amount could not be read and is not in the total."), QString("Page 1 of 1")})
            QVERIFY2(flat.contains(words), qPrintable(words + " not in: " + flat));
        QVERIFY2(flat.contains("abc"), "an amount that cannot be read is listed as it came");

        // This month's payments of one biller.
        h.bar->periodChoice()->setCurrentIndex(h.bar->periodChoice()->findData(int(HistoryPeriod::ThisMonth)));
        // Both filters apply together and leave 0.10 and 0.20. Added as doubles they give slightly
        // more than 0.3; the statement has to say exactly 0.30.
        h.bar->billerChoice()->setCurrentIndex(h.bar->billerChoice()->findText("Metro Power"));
        const QString narrowed = h.save(h.bar->saveStatementButton(), "narrowed.pdf");
        const QString narrowedText = pdfText(narrowed, true);
        QCOMPARE(idsIn(narrowedText), (QStringList{"ch_0001", "ch_0002"}));
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        // The period runs to the last day of the month, not to today: one month on from the first,
        // less a day.
        const QString period = "Period: This month: " + us.toString(kThisMonth, "MMM d, yyyy") + " to "
                               + us.toString(kThisMonth.addMonths(1).addDays(-1), "MMM d, yyyy");
        for (const QString &words : {period, QString("Biller: Metro Power"), QString("Metro Power 2 $ 0.30"),
                                     QString("Total of 2 payments: $ 0.30")})
            QVERIFY2(spaced(narrowedText).contains(words), qPrintable(words + " not in: " + spaced(narrowedText)));
        QVERIFY(!narrowedText.contains("Aqua Water"));
    }

    // A failed save says what happened and how to go on; the next press tries again.
    void aFailedSaveSaysWhyAndTheButtonTriesAgain()
    {
        HistoryPapers h;
        // An ordinary file takes the name that the path below uses as a folder. Nothing can be
        // created under it, even by a user whose rights would get past a write-protected folder.
        QFile blocker(h.dir.filePath("taken"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        h.savedTo = h.dir.filePath("taken/statement.pdf"); // a folder that is a file
        QPushButton *button = h.bar->saveStatementButton();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(h.dialog());
        // The title comes first and the explanation second; value() gives an empty string for a
        // missing one, so a short list fails the comparison instead of stopping the program.
        const QStringList shown = failureShown(h.dialog());
        QCOMPARE(shown.value(0), QString("Could not save your statement."));
        QVERIFY2(shown.value(1).startsWith("statement.pdf could not be saved in "), qPrintable(shown.value(1)));
        QVERIFY2(shown.value(1).endsWith("Choose another folder and try again."), qPrintable(shown.value(1)));
        // The button has to be back to its resting label and enabled, ready for the second
        // attempt.
        QTRY_VERIFY(button->isEnabled() && button->text() == "Save statement...");
        h.navigator->escape();
        QTRY_VERIFY(!h.dialog());
        // save() replaces the bad path with one straight in the scratch folder, so the same button
        // now succeeds.
        QVERIFY(!h.save(button, "statement.pdf").isEmpty());
    }

    // 1,000 payments run over pages: each page numbered "Page n of N" with N the pages the reader
    // counts, the column titles at the top of every page, and every payment once, in order.
    void aLongStatementIsPagedWithHeadersAndPageNumbers()
    {
        // Payment i has the amount i with i % 100 as its cents, such as 7.07 or 123.23, and its id
        // is i padded to six digits. The position of each payment can thus be told from its id.
        QList<PaymentHistory> history;
        for (int i = 0; i < 1000; ++i)
            history.append({kToday.addDays(-(i % 300)).toString(Qt::ISODate),
                            QString("%1.%2").arg(i).arg(i % 100, 2, 10, QChar('0')),
                            QString("Biller number %1").arg(i % 7), QString("ch_%1").arg(i, 6, 10, QChar('0'))});
        HistoryPapers h(history);
        const QString path = h.save(h.bar->saveStatementButton(), "long.pdf");
        QVERIFY(!path.isEmpty());
        const int pages = pdfPages(path);
        // A range is enough here, as how many rows fit on a page is up to the layout; the exact
        // count is checked against the page numbers below.
        QVERIFY2(pages > 10 && pages < 60, qPrintable(QString::number(pages)));
        QStringList ids;
        for (int page = 1; page <= pages; ++page) {
            const QString text = pdfText(path, true, page);
            QVERIFY2(spaced(text).contains(QString("Page %1 of %2").arg(page).arg(pages)), qPrintable(text));
            QVERIFY2(text.contains("Statement of payments"), qPrintable(text));
            const QStringList onPage = idsIn(text);
            // A page without payments, such as one that holds nothing but subtotals, needs no
            // column titles.
            if (!onPage.isEmpty())
                QVERIFY2(spaced(text).contains("Date Biller Payment ID Amount"), qPrintable(text));
            ids << onPage;
        }
        // The count is compared first, which also keeps the index in the loop below within the
        // list.
        QCOMPARE(ids.size(), 1000);
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(ids[i], QString("ch_%1").arg(i, 6, 10, QChar('0')));
        // 0.00 + 1.01 + ... + 999.99: the exact sum of the amounts.
        qint64 cents = 0;
        // Whole cents keep the expected sum exact: 49,950,000 from the units and 49,500 from the
        // cents make 49,999,500, which is written as 499,995.00.
        for (int i = 0; i < 1000; ++i)
            cents += i * 100 + i % 100;
        const QString total = QLocale(QLocale::English, QLocale::UnitedStates).toString(cents / 100) + "."
                              + QString("%1").arg(cents % 100, 2, 10, QChar('0'));
        // The grand total is looked for on the last page, after all the payments.
        QVERIFY(spaced(pdfText(path, true, pages)).contains("Total of 1,000 payments: $ " + total));
    }

    // Markup stays text, a name of thousands of letters is cut rather than pushing the page
    // apart, and bidirectional controls do not turn the words around.
    void hostileNamesAreShownLiterallyWithoutBreakingThePage_data()
    {
        QTest::addColumn<QString>("biller");
        QTest::addColumn<QString>("shown");
        QTest::newRow("markup") << "<b>Bold</b> &amp; <img src=x> <table><tr><td>Co"
                                << "<b>Bold</b> &amp; <img src=x> <table><tr><td>Co";
        // Of the 5,000 letters at least 40 in a row have to survive the cut.
        QTest::newRow("very long") << QString(5000, 'W') << QString(40, 'W');
        // The override and its end mark are dropped, and the letters between them stay in the
        // order they were given.
        QTest::newRow("bidi controls") << QString::fromUtf8("Power \u202Egnp.exe\u202C Co") << "Power gnp.exe Co";
        // The newline, the tab and the Unicode line separator each turn into one space.
        QTest::newRow("line breaks") << "City\nPower\tand\u2028Light"
                                     << "City Power and Light";
    }
    void hostileNamesAreShownLiterallyWithoutBreakingThePage()
    {
        QFETCH(QString, biller);
        QFETCH(QString, shown);
        HistoryPapers h({{"2026-12-15", "12.50", biller, "ch_0001"}, {"2026-12-16", "1.00", "Next", "ch_0002"}});
        h.select(0);
        const QString receipt = h.save(h.bar->saveReceiptButton(), "receipt.pdf");
        // A name that pushed the layout apart would spill onto a second page. A save that failed
        // is caught here too, since the count is then -1.
        QCOMPARE(pdfPages(receipt), 1);
        // The text is not passed through spaced() for the name, so the name has to stand on one
        // line with single spaces.
        const QString receiptText = pdfText(receipt);
        QVERIFY2(receiptText.contains(shown), qPrintable(receiptText.left(2000)));
        QVERIFY(!receiptText.contains(QChar(0x202E)));
        for (const QString &field : {QString("Amount $ 12.50"), QString("Payment ID ch_0001")})
            QVERIFY2(spaced(receiptText).contains(field), qPrintable(field));

        const QString statement = h.save(h.bar->saveStatementButton(), "statement.pdf");
        QCOMPARE(pdfPages(statement), 1);
        const QString statementText = pdfText(statement);
        // The table has less room for a name than the receipt, so only its first 30 characters are
        // required.
        QVERIFY2(statementText.contains(shown.left(30)), qPrintable(statementText.left(2000)));
        QCOMPARE(idsIn(statementText), (QStringList{"ch_0001", "ch_0002"}));
        QVERIFY(spaced(statementText).contains("Total of 2 payments: $ 13.50"));
    }

    // Ctrl+P on the history page prints the statement of the list through the print dialog (here
    // answered with a PDF printer); cancelling the dialog prints nothing.
    void ctrlPPrintsTheStatement()
    {
        HistoryPapers h;
        QTemporaryDir dir;
        const QString printed = dir.filePath("printed.pdf");
        bool print = false;
        int asked = 0;
        PaperJob::TestPrintDialog dialog([&](QPrinter *printer) {
            // The printer is pointed at a PDF file even when the answer is a refusal, so a file
            // after the first press would show that cancelling was ignored.
            ++asked;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printed);
            return print;
        });
        // The shortcut has to work while the focus is in the search field, where the user types.
        h.bar->searchField()->setFocus();
        QTest::keySequence(h.page, QKeySequence::Print);
        QCOMPARE(asked, 1);
        QVERIFY(!QFile::exists(printed));

        print = true;
        // The search leaves the two Aqua Water payments. One of them has the unreadable amount, so
        // the count is 2 and the total is the other payment alone.
        QTest::keyClicks(h.bar->searchField(), "aqua");
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Print);
        QCOMPARE(asked, 2);
        QTRY_COMPARE_WITH_TIMEOUT(h.toastText(), QString("Sent your statement to the printer."), 30000);
        const QString text = pdfText(printed, true);
        QCOMPARE(idsIn(text), (QStringList{"ch_0003", "tx_0005"}));
        QVERIFY(spaced(text).contains("Search: \u201Caqua\u201D"));
        QVERIFY(spaced(text).contains("Total of 2 payments: $ 1,234,567.61"));
    }

    // A long statement is written away from the window's thread: the window keeps turning, the
    // button counts the pages, and closing the page stops the work without leaving a file.
    void aLongStatementKeepsTheWindowFreeAndCanBeStopped()
    {
        // So many payments keep the job running long enough for its progress to be seen and for
        // the page to be closed in the middle of it.
        QList<PaymentHistory> history;
        for (int i = 0; i < 20000; ++i)
            history.append({"2026-12-15", "1.00", QString("Biller %1").arg(i % 10), QString("ch_%1").arg(i)});
        // Made with new so that the test can close the page itself while the job runs.
        auto *h = new HistoryPapers(history);
        QPushButton *button = h->bar->saveStatementButton();
        h->savedTo = h->dir.filePath("big.pdf");
        QTest::mouseClick(button, Qt::LeftButton);
        // The button is disabled as soon as it is pressed, so no second job can start beside the
        // first.
        QVERIFY(!button->isEnabled());
        // The timer fires only when the window's thread gets back to its event loop. A job that
        // ran on this thread would leave the count at 0.
        int ticks = 0;
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
        clock.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(QRegularExpression(R"(^Saving\.\.\. \d+%$)").match(button->text()).hasMatch(), 60000);
        QVERIFY2(ticks > 0, "the window's thread stood still");
        // The path is copied because it belongs to the harness, which is deleted next.
        const QString path = h->savedTo;
        // The pointer clears itself when the button is destroyed, which shows that the page is
        // really gone.
        QPointer<QPushButton> gone(button);
        delete h; // closes the page while the statement is written
        QVERIFY(gone.isNull());
        // The file is looked for only after the pool's threads have finished, as a worker still
        // running could write it later.
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(!QFile::exists(path));
    }

    // The success dialog of a payment offers the receipt on paper, with the way it was paid, and
    // Ctrl+P prints it.
    void aPaymentsSuccessDialogSavesAndPrintsItsReceipt()
    {
        ScratchStore store;
        FakeService service;
        ServiceClient client{service.baseUrl()};
        MainWindow window{AppSettings::current()};
        waitFor(SessionStore::setUserToken("tok"));
        waitFor(SessionStore::setUserEmail("ada@orvo.test"));
        service.on("GET", "/orvo-api/get-orvo-wallet-balance/", 200, R"({"wallet_balance": "40.00"})");
        service.on("POST", "/orvo-api/pay-via-wallet/", 200,
                   R"({"verdict": "payment successful", "transaction_id": "wl_778"})");
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.navigator()->push(new QWidget);
        // The name holds markup that has to be printed as it stands, and the amount has one
        // decimal, which the receipt fills up to "$ 1,234.50".
        auto *page = new PayViaOrvoWallet(&client, {.billerId = "7",
                                                    .billerName = "Bright <b>Power</b>",
                                                    .billingAccountNumber = "EL-448123",
                                                    .firstName = "Jane",
                                                    .lastName = "Doe",
                                                    .amount = "1234.5"});
        window.navigator()->push(page);
        QTest::mouseClick(page->payButton(), Qt::LeftButton);
        ModalLayer *dialog = nullptr;
        // The wait stores the dialog as it finds it, so `dialog` is set once the check has passed.
        QVERIFY(QTest::qWaitFor([&] { return (dialog = topDialog(window.navigator())) != nullptr; }));
        auto *save = dialog->findChild<QPushButton *>("saveReceipt");
        QVERIFY(save);
        QCOMPARE(save->text(), QString("Save receipt..."));
        saveShot(&window, "papers-success-dialog");

        QTemporaryDir dir;
        SaveFileDialog::TestDialog saveDialog(
            [&](QWidget *, const QString &, const QString &, const QString &) { return dir.filePath("paid"); });
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(toastOn(window.navigator()), QString("Saved receipt to paid.pdf"));
        QCOMPARE(topDialog(window.navigator()), dialog); // the receipt stays on show
        const QString text = spaced(pdfText(dir.filePath("paid.pdf")));
        // Unlike a receipt from the history, this one knows the way of payment and names it. Its
        // time is the moment of paying, so only the date is compared.
        for (const QString &field :
             {QString("Payment receipt"), QString("Paid by ada@orvo.test"), QString("Paid to Bright <b>Power</b>"),
              QString("Amount $ 1,234.50"), QString("Payment ID wl_778"), QString("Paid with Orvo Wallet"),
              QString("Date and time ")
                  + QLocale(QLocale::English, QLocale::UnitedStates).toString(kToday, "MMM d, yyyy")})
            QVERIFY2(text.contains(field), qPrintable(field + " not in: " + text));

        PaperJob::TestPrintDialog printDialog([&](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(dir.filePath("printed.pdf"));
            return true;
        });
        // The keys go to whatever has the focus while the dialog is up, so the shortcut has to
        // reach the receipt and not the page beneath.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Print);
        QTRY_COMPARE(toastOn(window.navigator()), QString("Sent your receipt to the printer."));
        QCOMPARE(pdfPages(dir.filePath("printed.pdf")), 1);
        QVERIFY(spaced(pdfText(dir.filePath("printed.pdf"))).contains("Payment ID wl_778"));
    }

    // A top-up's receipt says so and that it was paid by card.
    void aTopUpsReceiptSaysWhatItWas()
    {
        ScratchStore store;
        FakeService service;
        ServiceClient client{service.baseUrl()};
        MainWindow window{AppSettings::current()};
        waitFor(SessionStore::setUserToken("tok"));
        // The id in the service's answer is the one that the receipt has to carry.
        service.on("POST", "/orvo-api/top-up-wallet-via-card-desktop/", 200,
                   R"({"verdict": "succeeded", "transaction_id": "ch_top"})");
        window.present();
        window.navigator()->push(new QWidget);
        auto *page = new WalletStripeCheckout(&client, "25");
        window.navigator()->push(page);
        // The card expires in July of next year, so it is still valid on whatever day the test
        // runs. In 2030, for example, the field gets "0731".
        const QString year = QString("%1").arg(kToday.year() % 100 + 1, 2, 10, QChar('0'));
        QTest::keyClicks(page->form()->numberField(), "4242424242424242");
        QTest::keyClicks(page->form()->expiryField(), "07" + year);
        QTest::keyClicks(page->form()->cvvField(), "123");
        QTest::mouseClick(page->payButton(), Qt::LeftButton);
        QPushButton *save = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            ModalLayer *dialog = topDialog(window.navigator());
            // A dialog without the save button gives null and the wait goes on, so it ends only
            // with the dialog that offers the receipt.
            return (save = dialog ? dialog->findChild<QPushButton *>("saveReceipt") : nullptr) != nullptr;
        }));
        QTemporaryDir dir;
        SaveFileDialog::TestDialog saveDialog(
            [&](QWidget *, const QString &, const QString &, const QString &) { return dir.filePath("top-up.pdf"); });
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(toastOn(window.navigator()), QString("Saved receipt to top-up.pdf"));
        const QString text = spaced(pdfText(dir.filePath("top-up.pdf")));
        // The wallet itself stands as the payee, and the amount given as "25" is written with two
        // decimals.
        for (const QString &field :
             {QString("Wallet top-up receipt"), QString("Paid to Orvo Wallet"), QString("Amount $ 25.00"),
              QString("Paid with Card"), QString("Payment ID ch_top")})
            QVERIFY2(text.contains(field), qPrintable(field + " not in: " + text));
    }
};

QTEST_MAIN(tst_papers)
#include "tst_papers.moc"
