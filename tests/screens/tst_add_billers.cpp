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
#include <QPushButton>
#include <QTest>
#include <QToolButton>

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
};

} // namespace

class tst_add_billers : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheFirstCategoryInAGridOfSix()
    {
        Catalogue f;
        waitFor(UserSimplePreferences::setNumberOfBillers(1));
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
            waitFor(UserSimplePreferences::setNumberOfBillers(stored));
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
        QTest::newRow("taken, records unreadable")
            << 200 << QByteArray(R"([{"category_name": "W"}])") << unreadable << "3 Billers";
    }
    void aFailedAddSaysWhy()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        QFETCH(QString, total);
        Catalogue f;
        waitFor(UserSimplePreferences::setNumberOfBillers(2));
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
        waitFor(UserSimplePreferences::setNumberOfBillers(2));
        f.open();
        f.service.on("POST", "/orvo-api/add-single-biller/", 200, "[]");
        QVERIFY(f.waitUntilShown());
        waitFor(UserSimplePreferences::setUserToken(""));
        QTest::keyClicks(f.search(), "W");
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QTest::qWait(150);
        QVERIFY(f.service.requestsTo("/orvo-api/search-biller/").isEmpty());
        QVERIFY(f.service.requestsTo("/orvo-api/add-single-biller/").isEmpty());
        QCOMPARE(f.cards().size(), 7);
        QCOMPARE(UserSimplePreferences::getNumberOfBillers(), std::optional<int>(2));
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
