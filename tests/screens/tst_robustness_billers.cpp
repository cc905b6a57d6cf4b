// The biller screens against a broken or hostile service: every fetch and action, every kind of
// bad answer. Each must leave the screen alive in its own failure state and the store as it was.
#include "biller_fixtures.h"
#include "billers/add_billers.h"
#include "billers/bills_profile.h"
#include "billers/catalogue_widgets.h"
#include "billers/edit_biller.h"
#include "billers/lazy_list.h"
#include "calendar/calendar_bills.h"
#include "hostile_answers.h"
#include "payments/make_payment.h"
#include "screen_harness.h"
#include "toolkit/fetch_area.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Each path is used twice in a test: it keys the canned answer given to the service, and it names
// the request that the watch or the failure check looks for.
const QString kProfile = QStringLiteral("/orvo-api/bill-profile/");
const QString kDelete = QStringLiteral("/orvo-api/delete-biller/");
const QString kCatalogue = QStringLiteral("/orvo-api/add-biller/");
const QString kAdd = QStringLiteral("/orvo-api/add-single-biller/");
const QString kSearch = QStringLiteral("/orvo-api/search-biller/");
// The 17 in this path and the next is the biller id the tests hand to EditBiller. Change one
// without the others and the canned answer no longer matches the request.
const QString kDetails = QStringLiteral("/orvo-api/get-biller-payment-details/17/");
const QString kSave = QStringLiteral("/orvo-api/post-biller-payment-details/17/");
const QString kCalendar = QStringLiteral("/orvo-api/get-biller-calendar/");

// The sound bodies do two jobs: served with status 200 they bring a screen to its loaded state,
// and passed through hostileAnswer they are the starting point for the bad answer of each row.
const QByteArray profileSound = jsonBody(QJsonArray{profileEntry(17, "City Water", "2023-04-30", "no_media", "CW-1")});
const QByteArray catalogueSound =
    jsonBody(QJsonArray{category("1", "Water", QJsonArray{catalogueBiller("100", "Water 0")})});
const QByteArray detailsSound = jsonBody(QJsonObject{{"next_due_date", "2023-04-30"},
                                                     {"billing_frequency", "Monthly"},
                                                     {"billing_account_number", "CW-1"},
                                                     {"automatic_payments", false},
                                                     {"send_email_reminder", true}});
const QByteArray calendarSound = R"([{"due_date":"2023-04-30","bill_name":[{"name":"City Water"}]}])";

struct Hostiles : BillerScreenFixture {
    // The base class is built before this member and destroyed after it, so the client it points
    // to outlives the watch.
    ReplyWatch watch{&client};
    StoredValues before;

    Hostiles() : BillerScreenFixture(QStringLiteral("tok-keep"), {1000, 760}, hostileTimeoutMs)
    {
        // The store is filled before the snapshot is taken. In the other order every later
        // comparison would be against the values from before the filling.
        storeEveryValue();
        before = StoredValues::now();
    }

    // Hands the screen back under its own type, so a test can create, show and keep it in one
    // line.
    template <typename Screen>
    Screen *open(Screen *screen)
    {
        navigator->push(screen);
        return screen;
    }
    // Compares the whole snapshot, so a test in which the store rightly changes must first bring
    // `before` up to date, as deleteBiller and addBiller do.
    bool storeKept() const { return StoredValues::now() == before; }
};

// Gives the first visible button whose text matches exactly, or null if there is none yet. Callers
// therefore poll for it before they click. Hidden buttons with the same label are passed over.
QPushButton *findButton(QWidget *root, const QString &text)
{
    for (QPushButton *button : root->findChildren<QPushButton *>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

// Reads the names from the grid's data, not from what is painted. With no grid on show the list is
// empty, which lets a test poll this while the catalogue is still loading.
QStringList cardNames(QWidget *screen)
{
    QStringList names;
    if (auto *grid = shown<BillerGridView>(screen, "billerGrid")) {
        for (const Billers &biller : grid->billers())
            names << biller.biller_name;
    }
    return names;
}

} // namespace

// Qt Test pairs each slot with the `_data` slot of the same name and runs it once per row. Every
// run builds its own Hostiles, so no row inherits screens or canned answers from the one before.
class tst_robustness_billers : public QObject {
    Q_OBJECT
private slots:
    void billProfile_data() { addHostileRows(); }
    void billProfile()
    {
        QFETCH(Hostile, kind);
        Hostiles f;
        // The answer is set before the screen opens, because opening it is all the test does to
        // start the fetch.
        f.service.on("GET", kProfile, hostileAnswer(kind, profileSound));
        auto *screen = f.open(new BillsProfile(&f.client));
        checkFetchFailure(findWidget<FetchArea>(screen, "billersArea"), kind,
                          "Unable to load biller profile. Try Again!", f.service, kProfile);
        QVERIFY(f.storeKept());
    }

    void deleteBiller_data() { addHostileRows(); }
    // The profile loads soundly and only the delete is answered badly, so the one row and the
    // total must still be there for every kind.
    void deleteBiller()
    {
        QFETCH(Hostile, kind);
        Hostiles f;
        f.service.on("GET", kProfile, 200, profileSound);
        f.service.on("POST", kDelete, hostileAnswer(kind, R"({"verdict":"delete successful"})"));
        auto *screen = f.open(new BillsProfile(&f.client));
        QTRY_VERIFY(findWidget<LazyList>(screen, "billersList"));
        auto *list = findWidget<LazyList>(screen, "billersList");
        QTRY_COMPARE(list->count(), 1);
        QTRY_COMPARE(SessionStore::getNumberOfBillers(), std::optional<int>(1));
        // Loading the profile has itself stored a count, 1 for the single entry. The snapshot is
        // retaken after that write has been seen, so that only the delete is judged.
        f.before = StoredValues::now();
        QTest::mouseClick(findWidget<QToolButton>(list->row(0), "deleteButton"), Qt::LeftButton);
        QPushButton *remove = nullptr;
        // The macro evaluates its expression again on each poll, so `remove` is set by the poll
        // that finds the button. The inner parentheses mark the assignment as intended.
        QTRY_VERIFY((remove = findButton(f.navigator, "Remove")));
        remove->click();
        // Without this wait the checks below could pass simply because the delete had not happened
        // yet.
        QVERIFY(f.watch.waitFor(kDelete));
        QCOMPARE(list->count(), 1);
        QCOMPARE(findWidget<QLabel>(screen, "billersTotal")->text(), QString("1 Biller"));
        QVERIFY(f.storeKept());
    }

    // A biller name that is markup reads literally in the list, the remove question, the
    // catalogue and the payment screen.
    void billerNamesAreShownAsPlainText_data() { addMarkupRows(); }
    void billerNamesAreShownAsPlainText()
    {
        QFETCH(QString, text);
        Hostiles f;
        f.service.on("GET", kProfile, 200,
                     jsonBody(QJsonArray{profileEntry(17, text, "2023-04-30", "no_media", "CW-1")}));
        f.service.on("GET", kCatalogue, 200,
                     jsonBody(QJsonArray{category("1", text, QJsonArray{catalogueBiller("100", text)})}));
        auto *profile = f.open(new BillsProfile(&f.client));
        // The list may not exist on the first polls; the left side of the && keeps count() from
        // being called on null.
        QTRY_VERIFY(findWidget<LazyList>(profile, "billersList")
                    && findWidget<LazyList>(profile, "billersList")->count() == 1);
        QVERIFY(showsMarkupLiterally(profile, text));
        saveShot(f.navigator, "bills_profile_markup");
        QTest::mouseClick(findWidget<QToolButton>(findWidget<LazyList>(profile, "billersList")->row(0), "deleteButton"),
                          Qt::LeftButton);
        QTRY_VERIFY(findButton(f.navigator, "Cancel"));
        // The question is looked for from the navigator down, as it is not part of the profile
        // screen's own check above. Cancelling it afterwards means no delete is sent, and this
        // test sets no answer for one.
        QVERIFY(showsMarkupLiterally(f.navigator, "Remove " + text));
        findButton(f.navigator, "Cancel")->click();

        auto *catalogue = f.open(new AddBillers(&f.client));
        QTRY_COMPARE(cardNames(catalogue), QStringList{text});
        // The grid draws the name as it came: a painter's text is never read as markup.
        QVERIFY(shown<BillerGridView>(catalogue, "billerGrid")->cardLayout(0).lines.value(0).startsWith(text.left(8)));
        auto *payment = f.open(new MakePayment(&f.client, text, 17, "no_media", text, "CW-1"));
        QVERIFY(showsMarkupLiterally(payment, text));
    }

    void catalogue_data() { addHostileRows(); }
    void catalogue()
    {
        QFETCH(Hostile, kind);
        Hostiles f;
        f.service.on("GET", kCatalogue, hostileAnswer(kind, catalogueSound));
        auto *screen = f.open(new AddBillers(&f.client));
        checkFetchFailure(findWidget<FetchArea>(screen, "catalogueArea"), kind, "Unable to load biller profile!",
                          f.service, kCatalogue);
        QVERIFY(f.storeKept());
    }

    // The service has taken the biller on any JSON answer with status 200: that one counts.
    void addBiller_data() { addHostileRows(); }
    void addBiller()
    {
        QFETCH(Hostile, kind);
        Hostiles f;
        f.service.on("GET", kCatalogue, 200, catalogueSound);
        f.service.on("POST", kAdd, hostileAnswer(kind, catalogueSound));
        auto *screen = f.open(new AddBillers(&f.client));
        QTRY_COMPARE(cardNames(screen), QStringList{"Water 0"});
        auto *grid = shown<BillerGridView>(screen, "billerGrid");
        // Cards are items of a view, not widgets, so the click goes to the viewport at the centre
        // of the first item's rectangle.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        QVERIFY(f.watch.waitFor(kAdd));
        QTRY_COMPARE(failureShown(topDialog(f.navigator)),
                     QStringList({"Could not add the biller.", failureWordsFor(kind)}));
        QCOMPARE(cardNames(screen), QStringList{"Water 0"});
        // These three kinds raise the expected count by one, so a stored 4 must become 5, although
        // the dialog still reports a failure. For the other kinds the count must not move. A new
        // kind of answer has to be placed on one side or the other here.
        const bool counts = kind == Hostile::WrongShape || kind == Hostile::NullTexts || kind == Hostile::Huge;
        if (counts)
            f.before.numberOfBillers = *f.before.numberOfBillers + 1;
        QVERIFY(f.storeKept());
    }

    // The search's failure shows in place of the grid, with a "Try again" that searches again.
    void searchBillers_data() { addHostileRows(); }
    void searchBillers()
    {
        QFETCH(Hostile, kind);
        Hostiles f;
        f.service.on("GET", kCatalogue, 200, catalogueSound);
        f.service.on("POST", kSearch, hostileAnswer(kind, catalogueSound));
        auto *screen = f.open(new AddBillers(&f.client));
        QTRY_COMPARE(cardNames(screen), QStringList{"Water 0"});
        // One typed letter is enough to start the search; no Enter or button press follows.
        QTest::keyClicks(shown<QLineEdit>(screen, "searchField"), "W");
        QTRY_VERIFY_WITH_TIMEOUT(shown<FetchArea>(screen, "searchFailure"), 5000);
        checkFetchFailure(shown<FetchArea>(screen, "searchFailure"), kind, "Could not search the billers.", f.service,
                          kSearch);
        // Checked last, so the typed text must have outlived both the failure and whatever the
        // check above did with it.
        QCOMPARE(shown<QLineEdit>(screen, "searchField")->text(), QString("W"));
        QVERIFY(f.storeKept());
    }

    void billerDetails_data() { addHostileRows(); }
    void billerDetails()
    {
        QFETCH(Hostile, kind);
        Hostiles f;
        f.service.on("GET", kDetails, hostileAnswer(kind, detailsSound));
        auto *screen = f.open(new EditBiller(17, "City Water", &f.client));
        checkFetchFailure(findWidget<FetchArea>(screen, "detailsArea"), kind, "Unable to load biller details!",
                          f.service, kDetails);
        QVERIFY(f.storeKept());
    }

    void saveBillerDetails_data() { addHostileRows(); }
    void saveBillerDetails()
    {
        QFETCH(Hostile, kind);
        Hostiles f;
        f.service.on("GET", kDetails, 200, detailsSound);
        f.service.on("POST", kSave, hostileAnswer(kind, R"({"actionStatus":"Ok"})"));
        auto *screen = f.open(new EditBiller(17, "City Water", &f.client));
        // The button is polled for because the details have to arrive before the form can be used.
        QTRY_VERIFY(findWidget<QPushButton>(screen, "saveButton"));
        QTest::mouseClick(findWidget<QPushButton>(screen, "saveButton"), Qt::LeftButton);
        QVERIFY(f.watch.waitFor(kSave));
        QCOMPARE(f.navigator->top(), screen); // not saved: the editor stays, with what was typed
        // The test types nothing: this account number came from the loaded details, and a failed
        // save must not clear it.
        QCOMPARE(findWidget<QLineEdit>(screen, "accountField")->text(), QString("CW-1"));
        QLabel *reason = nullptr;
        // Searched for under the navigator and polled, since the reason appears only once the
        // answer has been handled, which can be after the wait for the request returns.
        QTRY_VERIFY((reason = f.navigator->findChild<QLabel *>("failureReason")));
        QCOMPARE(reason->text(), failureWordsFor(kind));
        QVERIFY(f.storeKept());
    }

    void calendar_data() { addHostileRows(); }
    void calendar()
    {
        QFETCH(Hostile, kind);
        Hostiles f;
        f.service.on("GET", kCalendar, hostileAnswer(kind, calendarSound));
        auto *screen = f.open(new CalendarBills(&f.client));
        checkFetchFailure(findWidget<FetchArea>(screen, "calendarArea"), kind, "Unable to load calendar! Try Again!",
                          f.service, kCalendar);
        QVERIFY(f.storeKept());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc include has to follow the
// class, because its Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_robustness_billers)
#include "tst_robustness_billers.moc"
