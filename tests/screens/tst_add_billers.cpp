/*
 * Drives the whole screen for adding billers against a fake HTTP service, from its first load
 * through searching, adding, failures, keyboard use and layout. A test builds a Catalogue, calls
 * open() to register answers and push the screen, waits for the load with waitUntilShown(), then
 * acts as a user would and compares both what shows and which requests were sent. Answers
 * registered after open() replace or add to the first ones. Holding the service's answers back
 * lets a test act while a request is under way. Two searches are covered: a field inside the open
 * category, which asks the service, and one over all categories, which does not.
 */
#include "biller_fixtures.h"
#include "billers/add_billers.h"
#include "billers/bills_profile.h"
#include "billers/catalogue_widgets.h"
#include "screen_harness.h"
#include "toolkit/fetch_area.h"
#include "toolkit/text.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Names count from 0 whatever the first id is, so name and id are independent: billers("Water", 7,
// 100) gives "Water 0" with id 100, while billers("Water", 6, 101) gives "Water 0" with id 101.
// Tests that must tell one biller from another after an add therefore compare ids.
QJsonArray billers(const QString &prefix, int count, int firstId)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(catalogueBiller(QString::number(firstId + i), QString("%1 %2").arg(prefix).arg(i)));
    return list;
}

// The three sizes matter to the tests: seven billers spill onto a second row of the grid, none
// brings up the empty notice, and one makes a change to an untouched category easy to notice.
const QJsonArray threeCategories{category("1", "Water", billers("Water", 7, 100)), category("2", "Power", {}),
                                 category("3", "Internet", billers("Net", 1, 300))};

// Answers a search with the category's billers whose name holds the word.
FakeService::Response searchAnswer(const FakeService::Request &request)
{
    for (const auto &value : threeCategories) {
        QJsonObject found = value.toObject();
        if (found["category_id"].toString() != request.field("catId"))
            continue;
        // The answer is the whole category with its billers filtered, wrapped in an array of one.
        // An empty word matches every name, so clearing the field brings the full list back.
        QJsonArray matching;
        for (const auto &biller : found["category_billers"].toArray()) {
            if (biller.toObject()["biller_name"].toString().contains(request.field("searchWord"), Qt::CaseInsensitive))
                matching.append(biller);
        }
        found["category_billers"] = matching;
        return {200, jsonBody(QJsonArray{found}), "application/json"};
    }
    return {404, "{}", "application/json"};
}

// "Biller 0", "Biller 1", ...: ids from 1000, a logo each at base/media/<n>.png when a base is given.
QJsonArray longCategory(int count, const QString &base)
{
    // The id is 1000 plus the number in the name, so "Biller 199" is expected as 1199 in an add
    // request. Without a base the logo address is "no_media", which the cards treat as having no
    // logo.
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(catalogueBiller(QString::number(1000 + i), QString("Biller %1").arg(i),
                                    base.isEmpty() ? QString("no_media") : base + QString("/media/%1.png").arg(i)));
    return list;
}

QJsonArray matching(const QJsonArray &billers, const FakeService::Request &request)
{
    QJsonArray found;
    for (const auto &biller : billers) {
        if (biller.toObject()["biller_name"].toString().contains(request.field("searchWord"), Qt::CaseInsensitive))
            found.append(biller);
    }
    return found;
}

// The rows of the grid whose cell some part of the window shows.
QList<int> inSight(BillerGridView *grid)
{
    QList<int> seen;
    // The visible region is clipped by the parents as well, so it leaves out cells scrolled off
    // the page even though the grid itself is as tall as all its rows. Its coordinates are those
    // of the viewport, as are those of visualRect().
    const QRegion visible = grid->viewport()->visibleRegion();
    for (int row = 0; grid && row < grid->count(); ++row) {
        // Rows are visited in order, so the first entry of the result is the topmost cell in
        // sight; a cell shown only in part counts too.
        if (visible.intersects(grid->visualRect(grid->model()->index(row, 0))))
            seen << row;
    }
    return seen;
}

// Every cell in sight shows its biller's own logo.
bool logosDrawn(BillerGridView *grid)
{
    const QList<int> rows = inSight(grid);
    // The test for emptiness is needed because all_of is true for an empty list: before the grid
    // is laid out, no cell in sight would otherwise pass as every logo drawn.
    return !rows.isEmpty() && std::ranges::all_of(rows, [grid](int row) { return grid->showsLogo(row); });
}

int logoRequests(const FakeService &service)
{
    int count = 0;
    // The comparison adds 1 or 0, so requests to the service's other paths do not count.
    for (const auto &request : service.requests())
        count += request.path.startsWith("/media/");
    return count;
}

// Adds to the screen fixture the steps and readings that the tests share. The accessors look the
// widgets up again on each call instead of keeping pointers, because opening another category
// changes which field and grid are the shown ones.
struct Catalogue : BillerScreenFixture {
    using BillerScreenFixture::BillerScreenFixture;

    // Null until open() runs; the tests that need a different first answer assign it themselves.
    // The readers below use it without a check, so one of the two must come first.
    AddBillers *screen = nullptr;

    AddBillers *open(const QJsonArray &catalogue = threeCategories)
    {
        // Both answers are registered before the screen exists, so its first request cannot arrive
        // ahead of them.
        service.on("GET", "/orvo-api/add-biller/", 200, jsonBody(catalogue));
        service.on("POST", "/orvo-api/search-biller/", searchAnswer);
        screen = new AddBillers(&client);
        navigator->push(screen);
        return screen;
    }
    bool waitUntilShown() const
    {
        auto *area = findWidget<FetchArea>(screen, "catalogueArea");
        // True means only that the load has ended, with a catalogue, a failure or nothing sent at
        // all; what came of it is for the caller to check. The wait runs the event loop, which the
        // answer needs in order to arrive, and gives up with false after the default timeout.
        return QTest::qWaitFor([area] { return area->showing() != FetchArea::Showing::Pending; });
    }
    QList<CategoryBar *> bars() const { return screen->findChildren<CategoryBar *>(); }
    QLineEdit *search() const { return shown<QLineEdit>(screen, "searchField"); }
    BillerGridView *grid() const { return shown<BillerGridView>(screen, "billerGrid"); }
    // With no grid on show, as in an empty category or after a failed search, the count is 0,
    // which also keeps cardNames() from touching a null grid.
    int cardCount() const { return grid() ? grid()->count() : 0; }
    QStringList cardNames() const
    {
        QStringList names;
        for (int row = 0; row < cardCount(); ++row)
            names << grid()->model()->index(row, 0).data().toString();
        return names;
    }
    QRect cell(int row) const { return grid()->visualRect(grid()->model()->index(row, 0)); }
    // An item view receives its mouse events on the viewport, and cell() is in the viewport's
    // coordinates, so the click goes there and not to the grid itself.
    void clickCard(int row) const { QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell(row).center()); }
    bool showsNoBillers() const
    {
        auto *label = shown<QLabel>(screen, "noBillers");
        return label && label->text() == "0 billers found!";
    }
    QString total() const { return findWidget<QLabel>(screen, "billersTotal")->text(); }

    // The one search over every category, and what it shows.
    QLineEdit *finder() const { return findWidget<QLineEdit>(screen, "catalogueSearch"); }
    QListView *results() const { return findWidget<QListView>(screen, "catalogueResultList"); }
    QString resultsSay() const
    {
        auto *label = shown<QLabel>(screen, "catalogueResultsSay");
        return label ? label->text() : QString();
    }
    QStringList found(int role = Qt::DisplayRole) const
    {
        QStringList names;
        // A hidden list may still have rows in its model, so it reads as nothing found. As an
        // empty list has two causes, the tests check the sentence of resultsSay() as well.
        if (!results()->isVisible())
            return names;
        for (int row = 0; row < results()->model()->rowCount(); ++row)
            names << results()->model()->index(row, 0).data(role).toString();
        return names;
    }
    bool barsShown() const { return findWidget<QWidget>(screen, "catalogueSections")->isVisible(); }
    // The keyboard is on the cell of `name`, which is in sight whole.
    bool focusOnCardOf(const QString &name) const
    {
        // The focus belongs to the view as a whole and the chosen biller is its current index, so
        // both must match.
        BillerGridView *view = grid();
        if (!view || QApplication::focusWidget() != view || view->currentIndex().data().toString() != name)
            return false;
        const QRect shown = cell(view->currentIndex().row());
        // Intersecting the cell with the visible region gives back the entire cell only when no
        // part of it is cut off; a cell half scrolled out fails.
        return (view->viewport()->visibleRegion() & shown) == QRegion(shown);
    }
};

// Made for the search over all categories: an accented name to find with plain letters, and
// category names, "Power" and "Internet", that contain "er" although not all of their billers do.
const QJsonArray spreadCategories{
    category("1", "Water", billers("Water", 7, 100)),
    category("2", "Power", {catalogueBiller("200", "Électricité de Ville"), catalogueBiller("201", "Volt Power")}),
    category("3", "Internet", billers("Net", 1, 300))};

} // namespace

class tst_add_billers : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheFirstCategoryInAGridOfSix()
    {
        Catalogue f;
        // Stored before the screen opens, since the total is read right after open() without
        // waiting for the service.
        waitFor(SessionStore::setNumberOfBillers(1));
        f.open();
        QCOMPARE(f.total(), QString("1 Biller"));
        QVERIFY(f.waitUntilShown());
        QCOMPARE(f.service.requestsTo("/orvo-api/add-biller/").first().header("authorization"),
                 QByteArray("Token tok-123"));
        QCOMPARE(f.bars().size(), 3);
        QVERIFY(f.bars().at(0)->isOpen());
        QVERIFY(!f.bars().at(1)->isOpen());
        QCOMPARE(f.search()->text(), QString());
        QCOMPARE(f.search()->placeholderText(), QString("Search a biller in this category"));

        QCOMPARE(f.cardCount(), 7);
        // Six square cells a row, with the gaps between them only: the outer ones stand flush
        // with the field above.
        QTRY_VERIFY(f.cell(0).width() > 100);
        QCOMPARE(f.cell(0).width(), f.cell(0).height());
        const QRect field(f.search()->mapTo(f.screen, QPoint(0, 0)), f.search()->size());
        const QPoint grid = f.grid()->viewport()->mapTo(f.screen, QPoint(0, 0));
        QCOMPARE(f.cell(0).left() + grid.x(), field.left());
        // Square cells have whole pixel sizes, so dividing the width by six can leave a few pixels
        // over at the right. The last cell may end short of the field's edge by fewer pixels than
        // there are columns, but never beyond it.
        QVERIFY(f.cell(5).right() + grid.x() <= field.right());
        QVERIFY(f.cell(5).right() + grid.x() > field.right() - AddBillers::columns);
        // QRect::right() is the last pixel inside, left + width - 1, hence the extra 1. A cell
        // from 0 with a width of 100 ends at 99, and the gap begins at 100. bottom() works the
        // same way in the checks below.
        QCOMPARE(f.cell(1).left() - f.cell(0).right() - 1, BillerGridView::spacing);
        QCOMPARE(f.cell(5).y(), f.cell(0).y());
        QVERIFY(f.cell(5).x() > f.cell(4).x());
        QCOMPARE(f.cell(6).x(), f.cell(0).x());
        QCOMPARE(f.cell(6).top() - f.cell(0).bottom() - 1, BillerGridView::spacing);
        // The grid ends with its last row, so it has nothing of its own to scroll and the page
        // does all the scrolling.
        QCOMPARE(f.grid()->height(), f.cell(6).bottom() + 1);
        saveShot(f.screen, "add_billers");

        // A category without billers says so; opening it empties nothing but its own field.
        QTest::mouseClick(f.bars().at(1), Qt::LeftButton);
        QVERIFY(f.bars().at(1)->isOpen());
        QVERIFY(!f.bars().at(0)->isOpen());
        QVERIFY(f.showsNoBillers());
        QCOMPARE(f.cardCount(), 0);

        // From the keyboard: a bar opens with Space, and Tab goes on into its field and the grid,
        // on its first biller, then out of the grid to the next bar in one press.
        f.bars().at(0)->setFocus();
        QTest::keyClick(f.bars().at(0), Qt::Key_Space);
        QVERIFY(f.bars().at(0)->isOpen());
        // The key goes to whichever widget has the focus after the bar opened, so the step does
        // not assume that the bar kept it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.search());
        QTest::keyClick(f.search(), Qt::Key_Tab);
        QVERIFY(f.focusOnCardOf("Water 0"));
        QCOMPARE(f.grid()->accessibleName(), QString("Billers in Water"));
        QCOMPARE(f.grid()->currentIndex().data(Qt::AccessibleTextRole).toString(), QString("Water 0"));
        QCOMPARE(f.grid()->currentIndex().data(Qt::ToolTipRole).toString(), plainToolTip("Water 0"));
        QTest::keyClick(f.grid(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.bars().at(1));
        // Going back into the grid lands on the cell that was current when the keyboard left it.
        QTest::keyClick(f.bars().at(1), Qt::Key_Backtab);
        QVERIFY(f.focusOnCardOf("Water 0"));
    }

    void failuresAndEmptyAnswers()
    {
        Catalogue failed;
        // Valid JSON sent with status 200, but its category_id is a number, where searchAnswer
        // reads the fixtures' ids as strings. The screen shows a load failure for it instead of an
        // empty category.
        failed.service.on("GET", "/orvo-api/add-biller/", 200,
                          R"([{"category_name": "W", "category_id": 1, "category_billers": []}])");
        failed.screen = new AddBillers(&failed.client);
        failed.navigator->push(failed.screen);
        QVERIFY(failed.waitUntilShown());
        QCOMPARE(findWidget<QLabel>(failed.screen, "fetchFailure")->text(), QString("Unable to load biller profile!"));
        QTest::mouseClick(findWidget<QToolButton>(failed.screen, "backButton"), Qt::LeftButton);
        QVERIFY(failed.top<BillsProfile>());
        QCOMPARE(failed.navigator->depth(), 2); // pushed, not popped

        Catalogue refused;
        refused.service.on("GET", "/orvo-api/add-biller/", 500, "{}");
        refused.screen = new AddBillers(&refused.client);
        refused.navigator->push(refused.screen);
        QVERIFY(refused.waitUntilShown());
        QVERIFY(refused.bars().isEmpty());
        QCOMPARE(findWidget<QLabel>(refused.screen, "fetchFailureReason")->text(),
                 QString("The service answered with an error (500). Try again later."));

        // The constructor's argument is the user's token. With an empty one the load ends without
        // a request, so waitUntilShown() still returns true.
        Catalogue signedOut("");
        signedOut.open();
        QVERIFY(signedOut.waitUntilShown());
        QVERIFY(signedOut.bars().isEmpty());
        QVERIFY(signedOut.service.requests().isEmpty());
    }

    void searchReplacesOnlyItsCategory()
    {
        Catalogue f;
        f.open();
        QVERIFY(f.waitUntilShown());
        QTest::keyClicks(f.search(), "r 3");
        QTRY_COMPARE(f.cardNames(), QStringList{"Water 3"});
        const auto searches = f.service.requestsTo("/orvo-api/search-biller/");
        // Each key sends a search of its own: "r", "r " and "r 3". Only "Water 3" contains the
        // last one.
        QCOMPARE(searches.size(), 3);
        QCOMPARE(searches.at(2).form, (QList<QPair<QString, QString>>{{"catId", "1"}, {"searchWord", "r 3"}}));
        QCOMPARE(searches.at(0).field("searchWord"), QString("r"));
        QCOMPARE(f.search()->text(), QString("r 3"));
        // The answer replaces the billers of category 1 alone; the third category still has its
        // one biller.
        QCOMPARE(f.screen->catalogue().at(2).category_billers.size(), 1);

        // The field now holds "r 39", which no name contains, so the empty notice takes the place
        // of the grid.
        QTest::keyClicks(f.search(), "9");
        QTRY_VERIFY(f.showsNoBillers());
        f.search()->clear();
        QTRY_COMPARE(f.cardCount(), 7);
        QCOMPARE(f.service.requestsTo("/orvo-api/search-biller/").last().field("searchWord"), QString(""));

        // A search result stays with its category, under an emptied field.
        QTest::keyClicks(f.search(), "2");
        QTRY_COMPARE(f.cardNames(), QStringList{"Water 2"});
        QTest::mouseClick(f.bars().at(2), Qt::LeftButton);
        // A plain comparison suffices here: switching categories shows billers the screen already
        // has, with no request to wait for.
        QCOMPARE(f.cardNames(), QStringList{"Net 0"});
        QTest::mouseClick(f.bars().at(0), Qt::LeftButton);
        QCOMPARE(f.search()->text(), QString());
        QCOMPARE(f.cardNames(), QStringList{"Water 2"});
    }

    void aSearchOvertakenByALaterOneIsDropped()
    {
        Catalogue f;
        f.open();
        QVERIFY(f.waitUntilShown());
        f.service.hold();
        // The keys leave the field at "4", then empty, then "5", which makes three searches. With
        // their answers held back, all three are under way together.
        QTest::keyClicks(f.search(), "4");
        QTest::keyClick(f.search(), Qt::Key_Backspace);
        QTest::keyClicks(f.search(), "5");
        QVERIFY(f.waitForCalls("/orvo-api/search-biller/", 3));
        // The answer for "5" arrives first and the two older ones after it. If a late answer were
        // taken, the grid would end with "Water 4" or all seven billers.
        f.service.releaseNewestFirst();
        QTRY_COMPARE(f.cardNames(), QStringList{"Water 5"});
        // The expected result is already showing, so a polled check would pass at once. The pause
        // gives the outdated answers time to arrive before the grid is read again.
        QTest::qWait(150);
        QCOMPARE(f.cardNames(), QStringList{"Water 5"});
    }

    // One field looks through every category's billers at once, in the client: case and accents
    // do not matter, and what it finds shows in place of the bars, with the category of each.
    void oneSearchLooksThroughEveryCategory()
    {
        Catalogue f;
        f.open(spreadCategories);
        QVERIFY(f.waitUntilShown());
        QCOMPARE(f.finder()->accessibleName(), QString("Search all billers"));
        QVERIFY(f.barsShown());
        QTest::keyClicks(f.finder(), "ELECTRICITE");
        QCOMPARE(f.found(), QStringList{"Électricité de Ville"});
        QCOMPARE(f.found(Qt::AccessibleTextRole), QStringList{"Électricité de Ville, in Power"});
        QCOMPARE(f.resultsSay(), QString("1 biller found"));
        QCOMPARE(f.finder()->accessibleDescription(), QString("1 biller found"));
        QVERIFY(!f.barsShown());

        f.finder()->clear();
        QVERIFY(f.barsShown());
        QTest::keyClicks(f.finder(), "er");
        // Seven "Water" names and "Volt Power" make eight. "Net 0" is absent although its
        // category, "Internet", contains "er": the search looks at the billers' names and not at
        // those of their categories.
        QCOMPARE(f.found(), (QStringList{"Water 0", "Water 1", "Water 2", "Water 3", "Water 4", "Water 5", "Water 6",
                                         "Volt Power"}));
        QCOMPARE(f.resultsSay(), QString("8 billers found"));
        // The list is as tall as its eight rows.
        const auto lastRowShown = [&f] {
            const QRect last = f.results()->visualRect(f.results()->model()->index(7, 0));
            return f.results()->viewport()->visibleRegion().contains(last);
        };
        QTRY_VERIFY(lastRowShown());
        saveShot(f.screen, "catalogue_search");
        // The results above could be compared without waiting because this search sends nothing to
        // the service.
        QVERIFY(f.service.requestsTo("/orvo-api/search-biller/").isEmpty());
    }

    // Type, arrow to a result, Enter: the biller's category opens with its card in sight and the
    // keyboard on it. A click does the same, and Enter in the field opens the first result.
    void aResultOpensItsCategoryWithTheBillerChosen()
    {
        Catalogue f;
        f.open(spreadCategories);
        QVERIFY(f.waitUntilShown());
        f.finder()->setFocus();
        QTest::keyClicks(f.finder(), "er");
        QTest::keyClick(f.finder(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f.results());
        QCOMPARE(f.results()->currentIndex().row(), 0);
        QTest::keyClick(f.results(), Qt::Key_Up); // from the first result back to the field
        QCOMPARE(QApplication::focusWidget(), f.finder());
        QTest::keyClick(f.finder(), Qt::Key_Down);
        // End goes to the eighth result, "Volt Power", the only one from the second category.
        // Opening it shows that the result's own category is used, not the first or the one
        // already open.
        QTest::keyClick(f.results(), Qt::Key_End);
        QTest::keyClick(f.results(), Qt::Key_Return);
        QVERIFY(f.bars().at(1)->isOpen());
        QVERIFY(!f.bars().at(0)->isOpen());
        // Choosing a result also empties the field, and that is what brings the bars back.
        QCOMPARE(f.finder()->text(), QString());
        QVERIFY(f.barsShown());
        QTRY_VERIFY(f.focusOnCardOf("Volt Power"));
        saveShot(f.screen, "catalogue_search_opened");

        QTest::keyClicks(f.finder(), "net");
        QTest::mouseClick(f.results()->viewport(), Qt::LeftButton, {},
                          f.results()->visualRect(f.results()->model()->index(0, 0)).center());
        QVERIFY(f.bars().at(2)->isOpen());
        QTRY_VERIFY(f.focusOnCardOf("Net 0"));

        f.finder()->setFocus();
        QTest::keyClicks(f.finder(), "water 6");
        QTest::keyClick(f.finder(), Qt::Key_Return);
        QVERIFY(f.bars().at(0)->isOpen());
        QTRY_VERIFY(f.focusOnCardOf("Water 6"));
        QVERIFY(f.service.requestsTo("/orvo-api/search-biller/").isEmpty());
    }

    // A biller far down a long category is scrolled into sight as its category opens.
    void aResultFarDownALongCategoryIsScrolledIntoSight()
    {
        Catalogue f;
        f.open(
            QJsonArray{category("1", "Water", billers("Water", 7, 100)), category("2", "Many", longCategory(600, {}))});
        QVERIFY(f.waitUntilShown());
        QTest::keyClicks(f.finder(), "biller 597");
        QTest::keyClick(f.finder(), Qt::Key_Return);
        QVERIFY(f.bars().at(1)->isOpen());
        QTRY_VERIFY(f.focusOnCardOf("Biller 597"));
        saveShot(f.screen, "catalogue_search_far_down");
    }

    // A category its own search has narrowed opens from the one search with every biller, so the
    // biller chosen is there to see.
    void aResultInANarrowedCategoryShowsEveryBiller()
    {
        Catalogue f;
        f.open();
        QVERIFY(f.waitUntilShown());
        // Narrows the category to one biller first. "Water 5" is then missing from what the
        // category shows, and the search over all categories has to find it all the same.
        QTest::keyClicks(f.search(), "r 3");
        QTRY_COMPARE(f.cardNames(), QStringList{"Water 3"});
        f.finder()->setFocus();
        QTest::keyClicks(f.finder(), "water 5");
        QTest::keyClick(f.finder(), Qt::Key_Return);
        QCOMPARE(f.search()->text(), QString());
        // The full list is back without a wait, so it comes from what the client already holds and
        // not from a new search.
        QCOMPARE(f.screen->catalogue().at(0).category_billers.size(), 7);
        QTRY_VERIFY(f.focusOnCardOf("Water 5"));
        QCOMPARE(f.cardCount(), 7);
    }

    // What an add's answer leaves out of its category, the one search no longer finds.
    void theSearchFollowsWhatAnAddLeaves()
    {
        Catalogue f;
        f.open();
        f.service.on("POST", "/orvo-api/add-single-biller/", 200,
                     jsonBody(QJsonArray{category("1", "Water", billers("Water", 6, 101))}));
        QVERIFY(f.waitUntilShown());
        f.clickCard(0);
        // Waits for the add's answer to be applied; a search typed sooner would still look through
        // the old seven billers.
        QTRY_COMPARE(f.cardCount(), 6);
        // The answer holds "Water 0" to "Water 5": the seventh is gone.
        QTest::keyClicks(f.finder(), "water 6");
        QCOMPARE(f.found(), QStringList());
        QCOMPARE(f.resultsSay(), QString("No billers match \u201cwater 6\u201d."));
        f.finder()->clear();
        QTest::keyClicks(f.finder(), "water 5");
        QCOMPARE(f.found(), QStringList{"Water 5"});
    }

    // Names and words a service or a user could send: each found or not as plain text, shown as
    // it stands on one line, and an empty result says so.
    void theSearchTakesAnyNameAndWords_data()
    {
        // "words" is typed into the field, "found" lists the names expected as shown, and "says"
        // is the sentence above the results, where the words are quoted exactly as typed.
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("says");
        const QString longName = QString(3000, QLatin1Char('x')) + " Gas";
        QTest::newRow("markup") << "<b>" << QStringList{"<b>Bold</b> Gas"} << "1 biller found";
        QTest::newRow("a line break") << "line break" << QStringList{"Line Break Water"} << "1 biller found";
        // Guards against filling a text in two steps: "%1, in %2" given the name "%2 Power"
        // becomes "%2 Power, in %2", and the category would then replace both markers, giving
        // "Power Power, in Power".
        QTest::newRow("a place marker") << "%2" << QStringList{"%2 Power"} << "1 biller found";
        QTest::newRow("a long name") << QString(40, QLatin1Char('X')) << QStringList{longName} << "1 biller found";
        QTest::newRow("a pattern") << ".*" << QStringList{} << "No billers match \u201c.*\u201d.";
        QTest::newRow("markup found nowhere")
            << "<i>none</i>" << QStringList{} << "No billers match \u201c<i>none</i>\u201d.";
        QTest::newRow("a marker found nowhere") << "%1" << QStringList{} << "No billers match \u201c%1\u201d.";
    }
    void theSearchTakesAnyNameAndWords()
    {
        QFETCH(QString, words);
        QFETCH(QStringList, found);
        QFETCH(QString, says);
        Catalogue f;
        // The line break and the three spaces in the first name are expected back as single
        // spaces, "Line Break Water". The biller with an empty name must not turn up in any of the
        // results.
        f.open(
            QJsonArray{category("1", "Water", {catalogueBiller("1", "Line\nBreak   Water"), catalogueBiller("2", "")}),
                       category("2", "Power",
                                {catalogueBiller("3", "%2 Power"), catalogueBiller("4", "<b>Bold</b> Gas"),
                                 catalogueBiller("5", QString(3000, QLatin1Char('x')) + " Gas")})});
        QVERIFY(f.waitUntilShown());
        QTest::keyClicks(f.finder(), words);
        QCOMPARE(f.found(), found);
        QCOMPARE(f.resultsSay(), says);
        // Qt's automatic format would render words such as "<i>none</i>" as markup, so the label
        // has to be set to plain text.
        QCOMPARE(shown<QLabel>(f.screen, "catalogueResultsSay")->textFormat(), Qt::PlainText);
        if (words == "%2")
            QCOMPARE(f.found(Qt::AccessibleTextRole), QStringList{"%2 Power, in Power"});
        if (!found.isEmpty()) {
            QTest::keyClick(f.finder(), Qt::Key_Return);
            // Of the names that are found, just "Line Break Water" ends in "Water" and belongs to
            // the first category; the others are in the second.
            QVERIFY(f.bars().at(found.first().endsWith("Water") ? 0 : 1)->isOpen());
        }
        // Spaces alone look for nothing: the bars stay.
        f.finder()->setText("   ");
        QVERIFY(f.barsShown());
    }

    void addingCountsAndRedrawsTheCategoryOfTheAdd_data()
    {
        QTest::addColumn<int>("stored"); // -1: none stored
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("cardsAfter");
        // The service answers an add with what is left of the category: six billers with ids from
        // 101, the one with id 100 being gone.
        const QByteArray rest = jsonBody(QJsonArray{category("1", "Water", billers("Water", 6, 101))});
        QTest::newRow("one stored") << 1 << 200 << rest << "2 Billers" << 6;
        // A count that was never stored is taken as 0, so the first add shows "1 Biller".
        QTest::newRow("none stored") << -1 << 200 << rest << "1 Biller" << 6;
        // An empty array does not mean an emptied category: the count goes from 3 to 4 and all
        // seven cards stay.
        QTest::newRow("empty answer still counts") << 3 << 200 << QByteArray("[]") << "4 Billers" << 7;
    }
    void addingCountsAndRedrawsTheCategoryOfTheAdd()
    {
        QFETCH(int, stored);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, total);
        QFETCH(int, cardsAfter);
        Catalogue f;
        if (stored >= 0)
            waitFor(SessionStore::setNumberOfBillers(stored));
        f.open();
        f.service.on("POST", "/orvo-api/add-single-biller/", status, body);
        QVERIFY(f.waitUntilShown());
        // Holding the answers keeps the add open while the user goes to another category, which is
        // the situation under test.
        f.service.hold();
        f.clickCard(0);
        QVERIFY(f.waitForCalls("/orvo-api/add-single-biller/", 1));
        // The user moves on meanwhile; the add reopens its own category with an empty field.
        QTest::mouseClick(f.bars().at(2), Qt::LeftButton);
        QTest::keyClicks(f.search(), "N");
        f.service.release();
        QTRY_VERIFY(f.bars().at(0)->isOpen());
        QCOMPARE(f.search()->text(), QString());
        QCOMPARE(f.total(), total);
        QCOMPARE(f.cardCount(), cardsAfter);
        const auto adds = f.service.requestsTo("/orvo-api/add-single-biller/");
        QCOMPARE(adds.size(), 1);
        // The category and biller are those of the card at the moment of the click, although
        // another category is open when the answer arrives.
        QCOMPARE(adds.first().form, (QList<QPair<QString, QString>>{{"catId", "1"}, {"billId", "100"}}));
        QCOMPARE(f.screen->catalogue().at(2).category_billers.size(), 1);
    }

    // A double-click adds one biller, also when the add's answer arrives between its two clicks
    // and the next biller moves into the card's place; a separate click later adds that one.
    void aDoubleClickAddsOneBiller()
    {
        Catalogue f;
        f.open();
        f.service.on("POST", "/orvo-api/add-single-biller/", 200,
                     jsonBody(QJsonArray{category("1", "Water", billers("Water", 6, 101))}));
        QVERIFY(f.waitUntilShown());
        // The callback runs between the two clicks. It returns once the first add's answer has
        // been drawn, so the second click falls on a card that now stands for biller 101, although
        // its name is still "Water 0".
        doubleClickAnsweredBetween(centreOf(f.grid()->viewport(), f.cell(0)), [&f] {
            QVERIFY(f.waitForCalls("/orvo-api/add-single-biller/", 1));
            QTRY_COMPARE(f.grid()->billers().value(0).biller_id, QString("101"));
        });
        saveShot(f.screen, "catalogue_after_double_click");
        // The grid now starts at id 101, so row 2 is biller 103.
        f.clickCard(2);
        const auto added = [&f] {
            QStringList ids;
            for (const auto &request : f.service.requestsTo("/orvo-api/add-single-biller/"))
                ids << request.field("billId");
            return ids;
        };
        QTRY_VERIFY(added().contains("103"));
        // No 101 in the list shows that the second half of the double-click added nothing, while
        // the later click on its own did count.
        QCOMPARE(added(), (QStringList{"100", "103"}));
    }

    // While its add waits for the service, a biller takes no further press; another biller does.
    void aBillerTakesNoPressUntilItsAddIsAnswered()
    {
        Catalogue f;
        f.open();
        f.service.on("POST", "/orvo-api/add-single-biller/", 200, "[]");
        QVERIFY(f.waitUntilShown());
        f.service.hold();
        // Three clicks follow while the answers are held: two on biller 100 and one on 101. The
        // second click must be ignored because of its own pending add, without blocking the
        // neighbouring card.
        f.clickCard(0);
        QVERIFY(f.waitForCalls("/orvo-api/add-single-biller/", 1));
        f.clickCard(0);
        f.clickCard(1);
        QVERIFY(f.waitForCalls("/orvo-api/add-single-biller/", 2));
        f.service.release();
        // Nothing was stored beforehand, so two accepted adds give 2. The answer "[]" leaves the
        // cards in place, so the rows keep their billers throughout.
        QTRY_COMPARE(f.total(), QString("2 Billers"));
        QStringList added;
        for (const auto &request : f.service.requestsTo("/orvo-api/add-single-biller/"))
            added << request.field("billId");
        QCOMPARE(added, (QStringList{"100", "101"}));
    }

    // An add that failed says why over the catalogue and leaves the category as it was. The count
    // follows the store: an answer the service sent with 200 counts although it cannot be read.
    void aFailedAddSaysWhy_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("total");
        const QString unreadable = "The service's answer could not be read. Try again later.";
        // The count starts at 2 and rises only for status 200 with a body that parses as JSON. An
        // error status or text that is not JSON leaves it at 2; JSON of an unexpected shape makes
        // it 3, yet the same reason is shown as for text that is not JSON.
        QTest::newRow("refused") << 409 << QByteArray(R"({"error": "already"})")
                                 << "The service answered with an error (409). Try again later."
                                 << "2 Billers";
        QTest::newRow("not JSON") << 200 << QByteArray("not json") << unreadable << "2 Billers";
        QTest::newRow("a raw control character in a text is not JSON")
            << 200
            << QByteArray("[{\"category_name\": \"Net\", \"category_id\": \"2\", \"category_billers\": "
                          "[{\"biller_name\": \"Net\t0\", \"biller_id\": \"5\", \"logo_url\": \"no_media\"}]}]")
            << unreadable << "2 Billers";
        QTest::newRow("taken, records unreadable")
            << 200 << QByteArray(R"([{"category_name": "W"}])") << unreadable << "3 Billers";
        QTest::newRow("taken, JSON of another shape")
            << 200 << QByteArray(R"({"added": true})") << unreadable << "3 Billers";
    }
    void aFailedAddSaysWhy()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        QFETCH(QString, total);
        Catalogue f;
        waitFor(SessionStore::setNumberOfBillers(2));
        f.open();
        f.service.on("POST", "/orvo-api/add-single-biller/", status, body);
        QVERIFY(f.waitUntilShown());
        // Uses a category other than the first, so the checks below also show that a failed add
        // does not send the user back to the first one.
        QTest::mouseClick(f.bars().at(2), Qt::LeftButton);
        f.clickCard(0);
        QTRY_COMPARE(failureShown(topDialog(f.navigator)), QStringList({"Could not add the biller.", reason}));
        QVERIFY(f.bars().at(2)->isOpen());
        QCOMPARE(f.cardNames(), QStringList{"Net 0"});
        QCOMPARE(f.total(), total);
    }

    // A search that failed says why in place of the grid; "Try again" searches for what the field
    // holds, and the grid of its answer comes back.
    void aFailedSearchSaysWhyAndTriesAgain()
    {
        Catalogue f;
        f.open();
        QVERIFY(f.waitUntilShown());
        // Replaces the answer given by open() only after the catalogue has loaded, so the failure
        // concerns the search alone.
        f.service.on("POST", "/orvo-api/search-biller/", 500, "{}");
        QTest::keyClicks(f.search(), "Water 1");
        QTRY_VERIFY(shown<FetchArea>(f.screen, "searchFailure"));
        auto *failure = shown<FetchArea>(f.screen, "searchFailure");
        QCOMPARE(failure->failureText()->text(), QString("Could not search the billers."));
        QCOMPARE(failure->failureReason()->text(),
                 QString("The service answered with an error (500). Try again later."));
        QCOMPARE(f.cardCount(), 0);
        f.service.on("POST", "/orvo-api/search-biller/", searchAnswer);
        // The word is taken from the field at the time of the retry, so nothing has to be typed
        // again.
        failure->retryButton()->click();
        QTRY_COMPARE(f.cardNames(), QStringList{"Water 1"});
        QCOMPARE(f.service.requestsTo("/orvo-api/search-biller/").last().field("searchWord"), QString("Water 1"));
    }

    void withoutATokenSearchesAndAddsAreNotSent()
    {
        Catalogue f;
        waitFor(SessionStore::setNumberOfBillers(2));
        f.open();
        f.service.on("POST", "/orvo-api/add-single-biller/", 200, "[]");
        QVERIFY(f.waitUntilShown());
        // The token goes away after the load has succeeded. Nothing may be sent from then on, so a
        // token present at opening must not be relied on later.
        waitFor(SessionStore::setUserToken(""));
        QTest::keyClicks(f.search(), "W");
        f.clickCard(0);
        // A request that should not happen gives nothing to wait for, so a fixed pause lets one
        // arrive before the lists are read.
        QTest::qWait(150);
        QVERIFY(f.service.requestsTo("/orvo-api/search-biller/").isEmpty());
        QVERIFY(f.service.requestsTo("/orvo-api/add-single-biller/").isEmpty());
        QCOMPARE(f.cardCount(), 7);
        QCOMPARE(SessionStore::getNumberOfBillers(), std::optional<int>(2));
    }

    // A name wraps onto a second line under its logo; one that needs more ends in an ellipsis,
    // a word too long for the card too, and the card's tooltip holds the whole name.
    void longNamesAreCutWithASign_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("usual window") << QSize(1000, 760);
        QTest::newRow("wide window") << QSize(1280, 800);
        QTest::newRow("narrow window") << QSize(700, 600);
    }
    void longNamesAreCutWithASign()
    {
        QFETCH(QSize, window);
        const QString fits = "Skyway";
        const QString twoLines = "Nimbus Wireless Co";
        const QString tooLong = "Metropolitan Water and Sewer Authority of the Greater Valley District";
        const QString oneWord = "Supercalifragilisticexpialidociouselectric";
        Catalogue f(QStringLiteral("tok-123"), window);
        f.open(QJsonArray{category("1", "Water",
                                   QJsonArray{catalogueBiller("1", fits), catalogueBiller("2", twoLines),
                                              catalogueBiller("3", tooLong), catalogueBiller("4", oneWord)})});
        QVERIFY(f.waitUntilShown());
        // Waits for a cell size that is reached even in the narrow window; names are cut to the
        // width of the card, so reading the lines before the layout has run would be pointless.
        QTRY_VERIFY(f.cardCount() == 4 && f.cell(0).width() > 60);
        const QChar ellipsis(0x2026);
        // Must be the font the cards are drawn with, or the width and height checks below would
        // measure something else.
        const QFontMetrics metrics(BillerCardDelegate::nameFont());
        for (int row = 0; row < f.cardCount(); ++row) {
            const QModelIndex index = f.grid()->model()->index(row, 0);
            const QString whole = f.grid()->billers().at(row).biller_name;
            // Only the drawn lines are shortened. The model still gives the full name for display,
            // tooltip and screen reader.
            QCOMPARE(index.data().toString(), whole);
            QCOMPARE(index.data(Qt::ToolTipRole).toString(), plainToolTip(whole));
            QCOMPARE(index.data(Qt::AccessibleTextRole).toString(), whole);
            // Inside the card, below the logo.
            const BillerCardDelegate::Layout card = f.grid()->cardLayout(row);
            QVERIFY(f.cell(row).contains(card.name));
            QVERIFY(f.cell(row).contains(card.logo));
            QVERIFY(card.name.top() > card.logo.bottom());
            QVERIFY(card.lines.size() * metrics.lineSpacing() <= card.name.height());
            // The two names that cannot fit must end in an ellipsis, and the short one must stay
            // on a single line. "Nimbus Wireless Co" is held only to the general limits, as no
            // exact line break is asked of it.
            if (whole == fits) {
                QCOMPARE(card.lines, QStringList{fits});
            } else if (whole == tooLong || whole == oneWord) {
                QVERIFY2(card.lines.last().endsWith(ellipsis), qPrintable(card.lines.join('|')));
            }
            for (const QString &line : card.lines) // nothing drawn wider than its place
                QVERIFY2(metrics.horizontalAdvance(line) <= card.name.width(), qPrintable(line));
        }
        saveShot(f.screen, QString("catalogue_long_names_%1").arg(window.width()));
    }

    // A long category builds no widget for its billers: the view draws the cells in sight, and
    // asks for the logos of those it draws; scrolling draws others, and a search shows its answer
    // in the same view.
    void aLongCategoryBuildsNoWidgetPerBiller()
    {
        Catalogue f;
        const QString base = f.service.baseUrl().toString();
        const int count = 1500;
        for (int i = 0; i < count; ++i)
            f.service.on("GET", QString("/media/%1.png").arg(i), [](const FakeService::Request &) {
                return FakeService::Response{200, pngBytes(), "image/png"};
            });
        const QJsonArray many = longCategory(count, base);
        f.open(QJsonArray{category("1", "Long", many), category("2", "After", billers("After", 1, 900))});
        // The billers are captured by value because f, and the service that keeps this handler, is
        // declared before "many" and so is destroyed after it.
        f.service.on("POST", "/orvo-api/search-biller/", [many](const FakeService::Request &request) {
            return FakeService::Response{200, jsonBody(QJsonArray{category("1", "Long", matching(many, request))})};
        });
        QVERIFY(f.waitUntilShown());
        BillerGridView *grid = f.grid();
        QCOMPARE(grid->count(), count);
        QTRY_VERIFY(logosDrawn(grid));
        // The whole screen holds fewer widgets than one screenful of cells would have needed.
        const qsizetype widgets = f.screen->findChildren<QWidget *>().size();
        QVERIFY2(widgets < 60, qPrintable(QString::number(widgets)));
        QCOMPARE(grid->height(), grid->heightForWidth(grid->width()));
        // Logos are asked for the cells drawn, not for the rest of the category.
        const int seen = int(inSight(grid).size());
        QVERIFY(seen > 0 && seen < 60);
        // Some room is left for cells drawn before the layout settled. With at most 59 cells in
        // sight the limit stays under 177, far from the 1500 logos there are.
        QVERIFY2(logoRequests(f.service) < 3 * seen, qPrintable(QString::number(logoRequests(f.service))));

        // The wheel over the grid is left to the page (Qt hands it on to the page's viewport).
        const QPointF over = f.cell(0).center();
        // The event is built by hand so that its accepted flag can be read afterwards; an ignored
        // event is what lets Qt pass it on to the parent.
        QWheelEvent wheel(over, grid->viewport()->mapToGlobal(over), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
        QVERIFY(!wheel.isAccepted());
        auto *page = f.screen->findChild<QScrollArea *>();

        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum() / 2);
        QTRY_VERIFY(logosDrawn(grid));
        // Halfway down the page is near row 750, so a first row above 600 shows that the cells at
        // the top are no longer counted as in sight.
        QVERIFY(inSight(grid).first() > 600);
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        QTRY_VERIFY(inSight(grid).contains(count - 1));
        // The view has by now stood at the top, the middle and the end, so the limit is three
        // times the earlier one: at most 59 * 9 = 531 requests out of 1500.
        QVERIFY(logoRequests(f.service) < 9 * seen);
        QCOMPARE(f.screen->findChildren<QWidget *>().size(), widgets);
        saveShot(f.screen, "catalogue_long_scrolled");

        // "Biller 2", "Biller 2x", "Biller 2xx", "Biller 2xxx" (to 1499 only): 111 billers.
        page->verticalScrollBar()->setValue(0);
        QTest::keyClicks(f.search(), "Biller 2");
        QTRY_COMPARE(grid->count(), 111);
        // The same view object now holds the shorter list, which is why the pointer taken at the
        // start may still be used.
        QCOMPARE(f.grid(), grid);
        QCOMPARE(f.cardNames().first(), QString("Biller 2"));
        QCOMPARE(grid->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), QString("Biller 2"));
        // Row 0 stood for "Biller 0" before. Its logo address has to follow the new biller, or the
        // card would show another biller's logo.
        QCOMPARE(grid->model()->index(0, 0).data(CategoryBillers::LogoAddressRole).toString(), base + "/media/2.png");
        QTRY_VERIFY(logosDrawn(grid));
        QCOMPARE(grid->height(), grid->heightForWidth(grid->width()));
    }

    // The arrows walk the cells of a long category, each scrolled into sight; Tab and Shift+Tab
    // leave the grid in one press, and Space or Enter adds the biller of the current cell.
    void theKeyboardReachesEveryCardOfALongCategory()
    {
        Catalogue f;
        f.open(QJsonArray{category("1", "Long", longCategory(200, QString())),
                          category("2", "After", billers("After", 1, 900))});
        f.service.on("POST", "/orvo-api/add-single-biller/", 200, "[]");
        QVERIFY(f.waitUntilShown());
        auto *page = f.screen->findChild<QScrollArea *>();
        QTRY_VERIFY(f.grid() && page->verticalScrollBar()->maximum() > 0);

        f.search()->setFocus();
        QTest::keyClick(f.search(), Qt::Key_Tab);
        QVERIFY(f.focusOnCardOf("Biller 0"));
        QTest::keyClick(f.grid(), Qt::Key_Right);
        QVERIFY(f.focusOnCardOf("Biller 1"));
        for (int row = 1; row <= 30; ++row) {
            QTest::keyClick(f.grid(), Qt::Key_Down);
            // Down moves by one line of six: from "Biller 1" the first press gives "Biller 7" and
            // the thirtieth 1 + 30 * 6 = "Biller 181". Left then gives 180, the first cell of its
            // line.
            QVERIFY2(f.focusOnCardOf(QString("Biller %1").arg(1 + row * AddBillers::columns)),
                     qPrintable(QString::number(row)));
        }
        QTest::keyClick(f.grid(), Qt::Key_Left);
        QVERIFY(f.focusOnCardOf("Biller 180"));
        QTest::keyClick(f.grid(), Qt::Key_End);
        QVERIFY(f.focusOnCardOf("Biller 199"));
        QTest::keyClick(f.grid(), Qt::Key_Home);
        QVERIFY(f.focusOnCardOf("Biller 0"));
        QTest::keyClick(f.grid(), Qt::Key_End);
        QTest::keyClick(f.grid(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.bars().at(1));

        // The grid remembers its last cell, so going back lands on "Biller 199", and Space adds
        // the id 1000 + 199 = 1199.
        QTest::keyClick(f.bars().at(1), Qt::Key_Backtab);
        QVERIFY(f.focusOnCardOf("Biller 199"));
        QTest::keyClick(f.grid(), Qt::Key_Space);
        QVERIFY(f.waitForCalls("/orvo-api/add-single-biller/", 1));
        QCOMPARE(f.service.requestsTo("/orvo-api/add-single-biller/").first().field("billId"), QString("1199"));
        // The answer draws the category again, the keyboard on its field.
        QTRY_COMPARE(QApplication::focusWidget(), f.search());
        QTest::keyClick(f.search(), Qt::Key_Tab);
        // After the category is drawn again, the grid starts at its first biller and not at the
        // earlier 199, so one step to the right reaches "Biller 1" with id 1001.
        QTest::keyClick(f.grid(), Qt::Key_Right);
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QVERIFY(f.waitForCalls("/orvo-api/add-single-biller/", 2));
        QCOMPARE(f.service.requestsTo("/orvo-api/add-single-biller/").last().field("billId"), QString("1001"));
    }

    // A search answered while the keyboard is in the grid keeps it there, on its cell or on the
    // last one left; answered while the keyboard is in the field, it leaves the page where it is.
    void aSearchAnswerKeepsTheKeyboardAndThePage()
    {
        Catalogue f;
        const QJsonArray many = longCategory(200, QString());
        f.open(QJsonArray{category("1", "Long", many)});
        f.service.on("POST", "/orvo-api/search-biller/", [many](const FakeService::Request &request) {
            return FakeService::Response{200, jsonBody(QJsonArray{category("1", "Long", matching(many, request))})};
        });
        QVERIFY(f.waitUntilShown());
        auto *page = f.screen->findChild<QScrollArea *>();
        QTRY_VERIFY(f.grid() && page->verticalScrollBar()->maximum() > 0);

        // With the answers held, the grid still has all 200 cells, so End can reach "Biller 199"
        // before the search takes effect.
        f.service.hold();
        f.search()->setFocus();
        QTest::keyClicks(f.search(), "Biller 19");
        QVERIFY(f.waitForCalls("/orvo-api/search-biller/", 1));
        QTest::keyClick(f.search(), Qt::Key_Tab);
        QTest::keyClick(f.grid(), Qt::Key_End);
        QVERIFY(f.focusOnCardOf("Biller 199"));
        f.service.release();
        QTRY_COMPARE(f.cardCount(), 11); // "Biller 19", "Biller 190" to "Biller 199"
        // The biller is kept, not its row number: "Biller 19" is now row 0 and "Biller 190" row 1,
        // so "Biller 199" has moved from row 199 to row 10.
        QTRY_VERIFY(f.focusOnCardOf("Biller 199"));

        f.search()->clear();
        QTRY_COMPARE(f.cardCount(), 200);
        // Leaves the current cell far down the grid before the focus returns to the field. If an
        // answer scrolled to that cell regardless of the focus, the page would jump away from the
        // top.
        f.grid()->focusBiller(60);
        f.search()->setFocus();
        page->verticalScrollBar()->setValue(0);
        QTest::keyClicks(f.search(), "Biller 1");
        // "Biller 1", ten from "Biller 10" to "Biller 19" and a hundred from "Biller 100" to
        // "Biller 199": 1 + 10 + 100 = 111.
        QTRY_COMPARE(f.cardCount(), 111);
        QCOMPARE(page->verticalScrollBar()->value(), 0);
    }

    void logoSizesFollowTheWindowWidth_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QSize>("logo");
        QTest::addColumn<QSize>("placeholder");
        // The two rows lie on either side of the limit: at 1050 the narrow size still holds, and
        // one pixel more gives the wide one. The placeholder is lower than a logo only in the wide
        // case, 110 against 130.
        QTest::newRow("wide") << 1051 << QSize(150, 130) << QSize(150, 110);
        QTest::newRow("narrow") << 1050 << QSize(130, 90) << QSize(130, 90);
    }
    void logoSizesFollowTheWindowWidth()
    {
        QFETCH(int, windowWidth);
        QFETCH(QSize, logo);
        QFETCH(QSize, placeholder);
        Catalogue f(QStringLiteral("tok-123"), QSize(900, 700));
        const QString address = f.service.baseUrl().toString() + "/media/1.png";
        f.service.on("GET", "/media/1.png", [](const FakeService::Request &) {
            return FakeService::Response{200, pngBytes(), "image/png"};
        });
        f.open(QJsonArray{
            category("1", "Water", QJsonArray{catalogueBiller("1", "Logo", address), catalogueBiller("2", "None")})});
        QVERIFY(f.waitUntilShown());
        // The window opens at 900 and is resized with the catalogue already on show, so the wide
        // row also checks that existing cards take the new size.
        f.resize(QSize(windowWidth, 700));
        QTRY_COMPARE(f.grid()->cardLayout(0).logo.size(), logo);
        QTRY_COMPARE(f.grid()->cardLayout(1).logo.size(), placeholder);
        QTRY_VERIFY(f.grid()->showsLogo(0));
        QVERIFY(!f.grid()->showsLogo(1));
        // The size rule, asked directly, has to agree with what the grid laid out; "no_media" in
        // place of an address selects the placeholder's size.
        QCOMPARE(BillerCardDelegate::logoSize(windowWidth, "https://x.test/a.png"), logo);
        QCOMPARE(BillerCardDelegate::logoSize(windowWidth, "no_media"), placeholder);
    }
};

QTEST_MAIN(tst_add_billers)
#include "tst_add_billers.moc"
