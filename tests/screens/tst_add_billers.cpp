#include "biller_fixtures.h"
#include "billers/add_billers.h"
#include "billers/bills_profile.h"
#include "billers/catalogue_widgets.h"
#include "screen_harness.h"
#include "toolkit/elided_label.h"
#include "toolkit/fetch_area.h"
#include "toolkit/network_image.h"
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

#include <algorithm>

namespace {

QJsonArray billers(const QString &prefix, int count, int firstId)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(catalogueBiller(QString::number(firstId + i), QString("%1 %2").arg(prefix).arg(i)));
    return list;
}

const QJsonArray threeCategories{category("1", "Water", billers("Water", 7, 100)), category("2", "Power", {}),
                                 category("3", "Internet", billers("Net", 1, 300))};

// Answers a search with the category's billers whose name holds the word.
FakeService::Response searchAnswer(const FakeService::Request &request)
{
    for (const auto &value : threeCategories) {
        QJsonObject found = value.toObject();
        if (found["category_id"].toString() != request.field("catId"))
            continue;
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

// The cards some part of the window shows, in the order of their billers.
QList<BillerCard *> inSight(QWidget *screen)
{
    QList<BillerCard *> seen;
    if (auto *grid = shown<BillerGrid>(screen, "billerGrid")) {
        for (BillerCard *card : grid->cards()) {
            if (card->isVisible() && !card->visibleRegion().isEmpty())
                seen << card;
        }
    }
    return seen;
}

// Every built card stands in the cell of its biller and shows that biller.
bool placedInOrder(BillerGrid *grid)
{
    const int step = grid->cards().first()->width() + BillerGrid::spacing;
    for (int index = 0; index < grid->count(); ++index) {
        BillerCard *card = grid->card(index);
        if (!card)
            continue;
        const QPoint cell((index % AddBillers::columns) * step, (index / AddBillers::columns) * step);
        if (!card->isVisible() || card->pos() != cell
            || card->biller().biller_name != grid->billers().at(index).biller_name
            || card->accessibleName() != grid->billers().at(index).biller_name)
            return false;
    }
    return true;
}

// The cards whose logo some part of the window shows.
QList<BillerCard *> logosInSight(QWidget *screen)
{
    QList<BillerCard *> seen;
    for (BillerCard *card : inSight(screen)) {
        if (!card->logo()->visibleRegion().isEmpty())
            seen << card;
    }
    return seen;
}

bool logosDrawn(QWidget *screen)
{
    const auto cards = logosInSight(screen);
    return !cards.isEmpty() && std::ranges::all_of(cards, [](BillerCard *c) { return !c->logo()->showsPlaceholder(); });
}

// Built: what is in sight, a row above and below, the first and the last card.
bool boundedBySight(QWidget *screen)
{
    auto *grid = shown<BillerGrid>(screen, "billerGrid");
    const qsizetype built = grid->cards().size();
    const qsizetype bound = inSight(screen).size() + 2 * AddBillers::columns + 2;
    if (built <= bound)
        return true;
    qWarning("%lld cards built, %lld in sight", qlonglong(built), qlonglong(inSight(screen).size()));
    return false;
}

int logoRequests(const FakeService &service)
{
    int count = 0;
    for (const auto &request : service.requests())
        count += request.path.startsWith("/media/");
    return count;
}

struct Catalogue : BillerScreenFixture {
    using BillerScreenFixture::BillerScreenFixture;

    AddBillers *screen = nullptr;

    AddBillers *open(const QJsonArray &catalogue = threeCategories)
    {
        service.on("GET", "/orvo-api/add-biller/", 200, jsonBody(catalogue));
        service.on("POST", "/orvo-api/search-biller/", searchAnswer);
        screen = new AddBillers(&client);
        navigator->push(screen);
        return screen;
    }
    bool waitUntilShown() const
    {
        auto *area = findWidget<FetchArea>(screen, "catalogueArea");
        return QTest::qWaitFor([area] { return area->showing() != FetchArea::Showing::Pending; });
    }
    QList<CategoryBar *> bars() const { return screen->findChildren<CategoryBar *>(); }
    QLineEdit *search() const { return shown<QLineEdit>(screen, "searchField"); }
    QList<BillerCard *> cards() const
    {
        auto *grid = shown<BillerGrid>(screen, "billerGrid");
        return grid ? grid->cards() : QList<BillerCard *>{};
    }
    QStringList cardNames() const
    {
        QStringList names;
        for (BillerCard *card : cards())
            names << card->biller().biller_name;
        return names;
    }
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
        if (!results()->isVisible())
            return names;
        for (int row = 0; row < results()->model()->rowCount(); ++row)
            names << results()->model()->index(row, 0).data(role).toString();
        return names;
    }
    bool barsShown() const { return findWidget<QWidget>(screen, "catalogueSections")->isVisible(); }
    BillerCard *focusedCard() const { return qobject_cast<BillerCard *>(QApplication::focusWidget()); }
    // The card with the keyboard shows `name`, and some of it is in sight.
    bool focusOnCardOf(const QString &name) const
    {
        BillerCard *card = focusedCard();
        return card && card->biller().biller_name == name && !card->visibleRegion().isEmpty();
    }
};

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

        const auto cards = f.cards();
        QCOMPARE(cards.size(), 7);
        QTRY_VERIFY(cards.at(0)->width() > 100);
        QCOMPARE(cards.at(0)->width(), cards.at(0)->height());
        QCOMPARE(cards.at(5)->y(), cards.at(0)->y());
        QVERIFY(cards.at(5)->x() > cards.at(4)->x());
        QCOMPARE(cards.at(6)->x(), cards.at(0)->x());
        QVERIFY(cards.at(6)->y() > cards.at(0)->y());
        saveShot(f.screen, "add_billers");

        // A category without billers says so; opening it empties nothing but its own field.
        QTest::mouseClick(f.bars().at(1), Qt::LeftButton);
        QVERIFY(f.bars().at(1)->isOpen());
        QVERIFY(!f.bars().at(0)->isOpen());
        QVERIFY(f.showsNoBillers());
        QVERIFY(f.cards().isEmpty());

        // From the keyboard: a bar opens with Space, and Tab goes on into its field and cards.
        f.bars().at(0)->setFocus();
        QTest::keyClick(f.bars().at(0), Qt::Key_Space);
        QVERIFY(f.bars().at(0)->isOpen());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.search());
        QTest::keyClick(f.search(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.cards().at(0));
        QCOMPARE(f.cards().at(0)->accessibleName(), QString("Water 0"));
    }

    void failuresAndEmptyAnswers()
    {
        Catalogue failed;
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
        QCOMPARE(searches.size(), 3);
        QCOMPARE(searches.at(2).form, (QList<QPair<QString, QString>>{{"catId", "1"}, {"searchWord", "r 3"}}));
        QCOMPARE(searches.at(0).field("searchWord"), QString("r"));
        QCOMPARE(f.search()->text(), QString("r 3"));
        QCOMPARE(f.screen->catalogue().at(2).category_billers.size(), 1);

        QTest::keyClicks(f.search(), "9");
        QTRY_VERIFY(f.showsNoBillers());
        f.search()->clear();
        QTRY_COMPARE(f.cards().size(), 7);
        QCOMPARE(f.service.requestsTo("/orvo-api/search-biller/").last().field("searchWord"), QString(""));

        // A search result stays with its category, under an emptied field.
        QTest::keyClicks(f.search(), "2");
        QTRY_COMPARE(f.cardNames(), QStringList{"Water 2"});
        QTest::mouseClick(f.bars().at(2), Qt::LeftButton);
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
        QTest::keyClicks(f.search(), "4");
        QTest::keyClick(f.search(), Qt::Key_Backspace);
        QTest::keyClicks(f.search(), "5");
        QVERIFY(f.waitForCalls("/orvo-api/search-biller/", 3));
        f.service.releaseNewestFirst();
        QTRY_COMPARE(f.cardNames(), QStringList{"Water 5"});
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
        QTest::keyClick(f.results(), Qt::Key_End);
        QTest::keyClick(f.results(), Qt::Key_Return);
        QVERIFY(f.bars().at(1)->isOpen());
        QVERIFY(!f.bars().at(0)->isOpen());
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
        QVERIFY(boundedBySight(f.screen));
        saveShot(f.screen, "catalogue_search_far_down");
    }

    // A category its own search has narrowed opens from the one search with every biller, so the
    // biller chosen is there to see.
    void aResultInANarrowedCategoryShowsEveryBiller()
    {
        Catalogue f;
        f.open();
        QVERIFY(f.waitUntilShown());
        QTest::keyClicks(f.search(), "r 3");
        QTRY_COMPARE(f.cardNames(), QStringList{"Water 3"});
        f.finder()->setFocus();
        QTest::keyClicks(f.finder(), "water 5");
        QTest::keyClick(f.finder(), Qt::Key_Return);
        QCOMPARE(f.search()->text(), QString());
        QCOMPARE(f.screen->catalogue().at(0).category_billers.size(), 7);
        QTRY_VERIFY(f.focusOnCardOf("Water 5"));
        QCOMPARE(f.cards().size(), 7);
    }

    // What an add's answer leaves out of its category, the one search no longer finds.
    void theSearchFollowsWhatAnAddLeaves()
    {
        Catalogue f;
        f.open();
        f.service.on("POST", "/orvo-api/add-single-biller/", 200,
                     jsonBody(QJsonArray{category("1", "Water", billers("Water", 6, 101))}));
        QVERIFY(f.waitUntilShown());
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QTRY_COMPARE(f.cards().size(), 6);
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
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("says");
        const QString longName = QString(3000, QLatin1Char('x')) + " Gas";
        QTest::newRow("markup") << "<b>" << QStringList{"<b>Bold</b> Gas"} << "1 biller found";
        QTest::newRow("a line break") << "line break" << QStringList{"Line Break Water"} << "1 biller found";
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
        f.open(
            QJsonArray{category("1", "Water", {catalogueBiller("1", "Line\nBreak   Water"), catalogueBiller("2", "")}),
                       category("2", "Power",
                                {catalogueBiller("3", "%2 Power"), catalogueBiller("4", "<b>Bold</b> Gas"),
                                 catalogueBiller("5", QString(3000, QLatin1Char('x')) + " Gas")})});
        QVERIFY(f.waitUntilShown());
        QTest::keyClicks(f.finder(), words);
        QCOMPARE(f.found(), found);
        QCOMPARE(f.resultsSay(), says);
        QCOMPARE(shown<QLabel>(f.screen, "catalogueResultsSay")->textFormat(), Qt::PlainText);
        if (words == "%2")
            QCOMPARE(f.found(Qt::AccessibleTextRole), QStringList{"%2 Power, in Power"});
        if (!found.isEmpty()) {
            QTest::keyClick(f.finder(), Qt::Key_Return);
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
        const QByteArray rest = jsonBody(QJsonArray{category("1", "Water", billers("Water", 6, 101))});
        QTest::newRow("one stored") << 1 << 200 << rest << "2 Billers" << 6;
        QTest::newRow("none stored") << -1 << 200 << rest << "1 Biller" << 6;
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
        f.service.hold();
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QVERIFY(f.waitForCalls("/orvo-api/add-single-biller/", 1));
        // The user moves on meanwhile; the add reopens its own category with an empty field.
        QTest::mouseClick(f.bars().at(2), Qt::LeftButton);
        QTest::keyClicks(f.search(), "N");
        f.service.release();
        QTRY_VERIFY(f.bars().at(0)->isOpen());
        QCOMPARE(f.search()->text(), QString());
        QCOMPARE(f.total(), total);
        QCOMPARE(f.cards().size(), cardsAfter);
        const auto adds = f.service.requestsTo("/orvo-api/add-single-biller/");
        QCOMPARE(adds.size(), 1);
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
        doubleClickAnsweredBetween(f.cards().at(0), [&f] {
            QVERIFY(f.waitForCalls("/orvo-api/add-single-biller/", 1));
            QTRY_COMPARE(f.cards().value(0)->biller().biller_id, QString("101"));
        });
        saveShot(f.screen, "catalogue_after_double_click");
        QTest::mouseClick(f.cards().at(2), Qt::LeftButton);
        const auto added = [&f] {
            QStringList ids;
            for (const auto &request : f.service.requestsTo("/orvo-api/add-single-biller/"))
                ids << request.field("billId");
            return ids;
        };
        QTRY_VERIFY(added().contains("103"));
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
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QVERIFY(f.waitForCalls("/orvo-api/add-single-biller/", 1));
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QTest::mouseClick(f.cards().at(1), Qt::LeftButton);
        QVERIFY(f.waitForCalls("/orvo-api/add-single-biller/", 2));
        f.service.release();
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
        QTest::mouseClick(f.bars().at(2), Qt::LeftButton);
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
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
        f.service.on("POST", "/orvo-api/search-biller/", 500, "{}");
        QTest::keyClicks(f.search(), "Water 1");
        QTRY_VERIFY(shown<FetchArea>(f.screen, "searchFailure"));
        auto *failure = shown<FetchArea>(f.screen, "searchFailure");
        QCOMPARE(failure->failureText()->text(), QString("Could not search the billers."));
        QCOMPARE(failure->failureReason()->text(),
                 QString("The service answered with an error (500). Try again later."));
        QVERIFY(f.cards().isEmpty());
        f.service.on("POST", "/orvo-api/search-biller/", searchAnswer);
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
        waitFor(SessionStore::setUserToken(""));
        QTest::keyClicks(f.search(), "W");
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QTest::qWait(150);
        QVERIFY(f.service.requestsTo("/orvo-api/search-biller/").isEmpty());
        QVERIFY(f.service.requestsTo("/orvo-api/add-single-biller/").isEmpty());
        QCOMPARE(f.cards().size(), 7);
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
        QTRY_VERIFY(f.cards().size() == 4 && f.cards().at(0)->width() > 60);
        const QChar ellipsis(0x2026);
        for (BillerCard *card : f.cards()) {
            ElidedLabel *name = card->nameLabel();
            const QString whole = card->biller().biller_name;
            QCOMPARE(name->text(), whole);
            QCOMPARE(card->toolTip(), plainToolTip(whole));
            QCOMPARE(card->accessibleName(), whole);
            // Inside the card, below the logo.
            QVERIFY(card->rect().contains(name->geometry()));
            QVERIFY(name->geometry().top() >= card->logo()->geometry().bottom());
            const QStringList lines = name->shownLines();
            if (whole == fits) {
                QCOMPARE(lines, QStringList{fits});
            } else if (whole == tooLong || whole == oneWord) {
                QVERIFY(name->isElided());
                QVERIFY2(lines.last().endsWith(ellipsis), qPrintable(lines.join('|')));
            }
            for (const QString &line : lines) // nothing drawn wider than its place
                QVERIFY2(name->fontMetrics().horizontalAdvance(line) <= name->contentsRect().width(), qPrintable(line));
        }
        saveShot(f.screen, QString("catalogue_long_names_%1").arg(window.width()));
    }

    // A long category builds the cards in sight (and a row either side) and asks for the logos of
    // those drawn; scrolling and searching bind the same cards to other billers.
    void aLongCategoryBuildsOnlyWhatIsInSight()
    {
        Catalogue f;
        const QString base = f.service.baseUrl().toString();
        for (int i = 0; i < 300; ++i)
            f.service.on("GET", QString("/media/%1.png").arg(i), [](const FakeService::Request &) {
                return FakeService::Response{200, pngBytes(), "image/png"};
            });
        const QJsonArray many = longCategory(300, base);
        f.open(QJsonArray{category("1", "Long", many), category("2", "After", billers("After", 1, 900))});
        f.service.on("POST", "/orvo-api/search-biller/", [many](const FakeService::Request &request) {
            return FakeService::Response{200, jsonBody(QJsonArray{category("1", "Long", matching(many, request))})};
        });
        QVERIFY(f.waitUntilShown());
        auto *grid = shown<BillerGrid>(f.screen, "billerGrid");
        QTRY_VERIFY(!inSight(f.screen).isEmpty());
        QTRY_VERIFY(logosDrawn(f.screen));
        QCOMPARE(grid->count(), 300);
        QVERIFY(boundedBySight(f.screen));
        QVERIFY(placedInOrder(grid));
        // The last card is built for Shift+Tab, but not drawn: its logo is not fetched.
        QCOMPARE(grid->cards().last()->biller().biller_name, QString("Biller 299"));
        QVERIFY(!grid->cards().last()->logo()->isRequested());
        QVERIFY(logoRequests(f.service) >= logosInSight(f.screen).size());
        QVERIFY(logoRequests(f.service) < grid->cards().size());
        const qsizetype made = f.screen->findChildren<BillerCard *>().size();

        auto *page = f.screen->findChild<QScrollArea *>();
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum() / 2);
        QTRY_VERIFY(logosDrawn(f.screen));
        QVERIFY(placedInOrder(grid));
        QVERIFY(inSight(f.screen).first()->biller().biller_name != "Biller 0");
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        QVERIFY(placedInOrder(grid));
        QVERIFY(boundedBySight(f.screen));
        // Cards that left the sight were bound again, not left over: no more than a screenful.
        QVERIFY(f.screen->findChildren<BillerCard *>().size() <= made + 2 * AddBillers::columns);
        saveShot(f.screen, "catalogue_long_scrolled");

        // "Biller 2", "Biller 2x", "Biller 2xx": 111 billers.
        page->verticalScrollBar()->setValue(0);
        QTest::keyClicks(f.search(), "Biller 2");
        QTRY_COMPARE(grid->count(), 111);
        QCOMPARE(shown<BillerGrid>(f.screen, "billerGrid"), grid);
        QVERIFY(placedInOrder(grid));
        QCOMPARE(grid->cards().first()->biller().biller_name, QString("Biller 2"));
        QCOMPARE(grid->cards().first()->accessibleName(), QString("Biller 2"));
        QCOMPARE(grid->cards().first()->logo()->address(), base + "/media/2.png");
        QVERIFY(boundedBySight(f.screen));
        QVERIFY(f.screen->findChildren<BillerCard *>().size() <= made + 2 * AddBillers::columns);
    }

    // Tab walks the cards one by one, each scrolled into sight, past the ones built at first;
    // Shift+Tab from the bar below lands on the last card, and Space adds the focused biller.
    void theKeyboardReachesEveryCardOfALongCategory()
    {
        Catalogue f;
        f.open(QJsonArray{category("1", "Long", longCategory(200, QString())),
                          category("2", "After", billers("After", 1, 900))});
        f.service.on("POST", "/orvo-api/add-single-biller/", 200, "[]");
        QVERIFY(f.waitUntilShown());
        auto *grid = shown<BillerGrid>(f.screen, "billerGrid");
        auto *page = f.screen->findChild<QScrollArea *>();
        QTRY_VERIFY(!inSight(f.screen).isEmpty() && page->verticalScrollBar()->maximum() > 0);
        const int builtAtFirst = int(grid->cards().size());

        f.search()->setFocus();
        for (int i = 0; i < builtAtFirst + 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto *card = qobject_cast<BillerCard *>(QApplication::focusWidget());
            QVERIFY2(card, qPrintable(QString("Tab %1").arg(i)));
            QCOMPARE(card->accessibleName(), QString("Biller %1").arg(i));
            QVERIFY2(!card->visibleRegion().isEmpty(), qPrintable(card->accessibleName()));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), QString("Biller %1").arg(builtAtFirst + 10));

        f.bars().at(1)->setFocus();
        QTest::keyClick(f.bars().at(1), Qt::Key_Backtab);
        auto *last = qobject_cast<BillerCard *>(QApplication::focusWidget());
        QVERIFY(last);
        QCOMPARE(last->accessibleName(), QString("Biller 199"));
        QVERIFY(!last->visibleRegion().isEmpty());
        QTest::keyClick(last, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.bars().at(1));

        QTest::keyClick(f.bars().at(1), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(f.waitForCalls("/orvo-api/add-single-biller/", 1));
        QCOMPARE(f.service.requestsTo("/orvo-api/add-single-biller/").first().field("billId"), QString("1199"));
    }

    void logoSizesFollowTheWindowWidth_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QSize>("logo");
        QTest::addColumn<QSize>("placeholder");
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
        f.resize(QSize(windowWidth, 700));
        QTRY_COMPARE(f.cards().at(0)->logo()->size(), logo);
        QTRY_COMPARE(f.cards().at(1)->logo()->size(), placeholder);
        QTRY_VERIFY(!f.cards().at(0)->logo()->showsPlaceholder());
        QVERIFY(f.cards().at(1)->logo()->showsPlaceholder());
        QCOMPARE(BillerCard::logoSize(windowWidth, "https://x.test/a.png"), logo);
        QCOMPARE(BillerCard::logoSize(windowWidth, "no_media"), placeholder);
    }
};

QTEST_MAIN(tst_add_billers)
#include "tst_add_billers.moc"
