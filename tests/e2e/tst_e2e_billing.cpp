// The biller roads of the real client against the sandbox: billers added from the catalogue and
// found by a search, their payment details saved and shown on the calendar, and one deleted.
#include "billers/add_billers.h"
#include "billers/bills_profile.h"
#include "billers/edit_biller.h"
#include "calendar/calendar_bills.h"
#include "calendar/calendar_grid.h"
#include "calendar/month_calendar.h"
#include "calendar/outlined_list.h"
#include "core/readable.h"
#include "core/session_store.h"
#include "e2e_roads.h"
#include "test_support.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace {

// Registers a payer directly at the sandbox, picks two billers from its catalogue, and then walks
// one client through adding, editing, deleting and searching. The functions run in declaration
// order and hand their state on through the members and the payer's bill profile: the first adds
// two billers, the second gives both a due date, the third deletes one, and the last adds another
// beside the one that is left. The client is driven by taps and keys, while results are also read
// straight from the service with the payer's token. Another order would break the counts of
// billers that each function expects.
const QString kEmail = QStringLiteral("payer@example.com");
const QString kPassword = QStringLiteral("Payer-pass1");

// What the tests need of a catalogue entry: the name finds its card and its row, the id asks for
// its payment details, and the category name is the text of the button that opens its category.
struct Biller {
    QString name;
    QString id;
    QString categoryName;
};

// The row of the bill profile that shows `name`.
QWidget *rowOf(QWidget *profile, const QString &name)
{
    const auto rows = profile->findChildren<QWidget *>(QStringLiteral("billerRow"));
    for (QWidget *row : rows) {
        auto *label = row->findChild<QLabel *>(QStringLiteral("billerName"));
        // `findChildren` returns hidden rows as well, and a user could not tap those.
        if (row->isVisible() && label && label->text() == name)
            return row;
    }
    // Null while no such row is shown, so a caller can poll with this function inside a QTRY
    // macro.
    return nullptr;
}

// The names come back sorted, so a comparison ignores the order on screen and the expected list
// has to be sorted as well. Duplicates stay in, so a biller shown twice fails the comparison.
QStringList shownBillerNames(QWidget *profile)
{
    QStringList names;
    for (QWidget *row : profile->findChildren<QWidget *>(QStringLiteral("billerRow"))) {
        if (row->isVisible())
            names << row->findChild<QLabel *>(QStringLiteral("billerName"))->text();
    }
    names.sort();
    return names;
}

// Steps a drop-down with the arrow keys, as a keyboard user does, until it shows `text`.
bool chooseWithKeys(QComboBox *choice, const QString &text)
{
    // `text` is the untranslated text; it is translated here. A null drop-down and an unknown text
    // both give -1 and end in false, which has to happen before the loop below: arrow keys never
    // reach -1.
    const int wanted = choice ? choice->findText(translated(text)) : -1;
    if (wanted < 0)
        return false;
    choice->setFocus(Qt::TabFocusReason);
    // The index is compared before each press, so nothing is pressed when the entry is already
    // chosen. From index 0 to 3 it presses Down three times, and from 3 to 0 Up three times.
    while (choice->currentIndex() != wanted)
        QTest::keyClick(choice, choice->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    return true;
}

} // namespace

class tst_e2e_billing : public QObject {
    Q_OBJECT
    SandboxProcess m_sandbox;
    // Made after the sandbox has started, since it needs its address, and reset in
    // `cleanupTestCase` while the sandbox still exists.
    std::unique_ptr<ClientRun> m_run;
    // Used for the direct requests to the service. It comes from a sign-in at the sandbox first
    // and is replaced by the client's own token once that has signed in.
    QString m_token;
    Biller m_first;  // from the category open first, added with a tap
    Biller m_second; // from another category, found by a search
    QString m_farDue;

    // Asks the service anew each time, so it reflects the client's latest change. The order is the
    // service's own, which is why tests that compare several names sort them first.
    QJsonArray billProfile() { return m_sandbox.get("bill-profile/", m_token).json.array(); }
    // An answer that isn't a JSON object gives an empty one, whose values read as empty strings
    // and false.
    QJsonObject paymentDetails(const QString &billerId)
    {
        return m_sandbox.get("get-biller-payment-details/" + billerId + "/", m_token).json.object();
    }

private slots:
    // Sets up the account without the client: registration and a first sign-in go directly to the
    // sandbox, and `--auto-verify` spares the verification link. A failure here keeps QtTest from
    // running the test functions.
    void initTestCase()
    {
        const QString problem = m_sandbox.start({"--auto-verify"});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const auto made =
            m_sandbox.post("register/", {{"username", kEmail}, {"email", kEmail}, {"password", kPassword}});
        // The service sends `error` as text, so it is compared as text. `toBool()` on a string
        // gives false whatever the string says.
        QCOMPARE(made.json.object().value("error").toString(), QStringLiteral("false"));
        m_token = m_sandbox.signIn(kEmail, kPassword);
        QVERIFY(!m_token.isEmpty());

        // The catalogue as the service holds it: the billers the tests pick.
        const QJsonArray catalogue = m_sandbox.get("add-biller/", m_token).json.array();
        QVERIFY(catalogue.size() >= 2);
        // An index beyond the end gives an undefined JSON value and so a `Biller` with empty
        // strings, not a crash. The check on the names below reports that, for example when the
        // second category has only one biller.
        const auto billerOf = [&](int category, int index) {
            const QJsonObject c = catalogue.at(category).toObject();
            const QJsonObject b = c.value("category_billers").toArray().at(index).toObject();
            return Biller{b.value("biller_name").toString(), b.value("biller_id").toString(),
                          c.value("category_name").toString()};
        };
        m_first = billerOf(0, 0);
        m_second = billerOf(1, 1);
        QVERIFY(!m_first.name.isEmpty() && !m_second.name.isEmpty());

        // Someone who registered earlier: the client starts at sign-in.
        m_run = std::make_unique<ClientRun>(m_sandbox.baseUrl());
        ClientRun &run = *m_run;
        E2E_REACHED(startSignedIn(run, kEmail, kPassword));
        // Can be read only once the client has signed in. Both tokens belong to the same payer, so
        // what the client changes shows up in the direct requests.
        m_token = SessionStore::getUserToken().value_or(QString());
    }
    void cleanupTestCase() { m_run.reset(); }

    // Starts from a payer without billers and leaves `m_first` and `m_second` in the profile,
    // which the next two functions need.
    void billersAreAddedFoundAndSearched()
    {
        ClientRun &run = *m_run;
        auto *profile = tapBottomBar(run, QStringLiteral("Bill Profile"), "BillsProfile");
        E2E_REACHED(profile);
        // The translation comes before `arg`, because the lookup needs the text with `%1` still in
        // it. One biller has a text of its own, "1 Biller".
        QTRY_VERIFY_WITH_TIMEOUT(showsText(profile, translated(QStringLiteral("%1 Billers")).arg(0)), 5000);
        click(findButton(profile, QStringLiteral("Add")));
        auto *catalogue = run.waitForTop<AddBillers>();
        E2E_REACHED(catalogue);

        // The first category is open: a tap on a biller adds it, and it leaves the grid.
        ShownItem card;
        // The cards are items of a list view, not widgets, so they are found with `findItem`, and
        // the result carries the view that holds them.
        QTRY_VERIFY_WITH_TIMEOUT((card = findItem(catalogue, m_first.name)), 5000);
        click(card);
        QTRY_VERIFY_WITH_TIMEOUT(showsText(catalogue, QStringLiteral("1 Biller")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!findItem(catalogue, m_first.name), 5000);

        // Another category, searched: a word that no biller has, then part of one's name in
        // another case.
        click(findButton(catalogue, m_second.categoryName));
        QLineEdit *search = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((search = findField(catalogue, QStringLiteral("Search a biller in this category"))),
                                 5000);
        typeInto(search, QStringLiteral("zzqq"));
        QTRY_VERIFY_WITH_TIMEOUT(showsText(catalogue, QStringLiteral("0 billers found!")), 5000);
        // The first word in capitals: a name such as "City Power" is searched as "CITY", which a
        // case-sensitive search would miss.
        const QString word = m_second.name.section(' ', 0, 0).toUpper();
        typeInto(search, word);
        QTRY_VERIFY_WITH_TIMEOUT((card = findItem(catalogue, m_second.name)), 5000);
        // The page also has a result list for the search of the whole catalogue. The object name
        // shows that the hit is in the category's grid instead.
        QCOMPARE(card.view->objectName(), QStringLiteral("billerGrid"));
        // An unfiltered grid would hold the wanted card too, so finding it doesn't prove that the
        // search works. Going through the model also covers rows scrolled out of sight.
        for (int row = 0; row < card.view->model()->rowCount(); ++row) {
            const QString shown = card.view->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
            QVERIFY2(shown.contains(word, Qt::CaseInsensitive), qPrintable(shown));
        }
        click(card);
        QTRY_VERIFY_WITH_TIMEOUT(showsText(catalogue, translated(QStringLiteral("%1 Billers")).arg(2)), 5000);

        QStringList stored;
        for (const QJsonValue &biller : billProfile())
            stored << biller.toObject().value("biller_name").toString();
        stored.sort();
        QStringList expected{m_first.name, m_second.name};
        expected.sort();
        QCOMPARE(stored, expected);

        click(findButton(catalogue, QStringLiteral("Back")));
        profile = run.waitForTop<BillsProfile>();
        E2E_REACHED(profile);
        QTRY_COMPARE_WITH_TIMEOUT(shownBillerNames(profile), expected, 5000);
        QVERIFY(showsText(profile, translated(QStringLiteral("%1 Billers")).arg(2)));
    }

    // Needs both billers in the profile without a date. It saves today for the first and a week
    // later for the second, so the calendar has two different days to show.
    void paymentDetailsAreSavedAndShownOnTheCalendar()
    {
        ClientRun &run = *m_run;
        // Read once, so that the expected dates below all start from the same day.
        const QDate today = QDate::currentDate();
        // Needs the bill profile on top, with a row for `name` that still has its "Set Date"
        // button. Returns null when there is no such row or the editor doesn't open.
        const auto openEditor = [&](const QString &name) -> EditBiller * {
            QWidget *row = rowOf(run.top(), name);
            if (!row)
                return nullptr;
            click(findButton(row, QStringLiteral("Set Date")));
            auto *editor = run.waitForTop<EditBiller>();
            // The QTRY macros leave with a plain `return`, which doesn't fit a lambda that returns
            // a pointer, so `qWaitFor` polls here. Its result is dropped: the editor is returned
            // even when the field didn't come in time.
            if (editor)
                (void)QTest::qWaitFor(
                    [&] { return findField(editor, QStringLiteral("Billing Account Number")) != nullptr; }, 5000);
            return editor;
        };

        // The first biller: due today (the picker's OK), an account, a frequency and automatic payments.
        EditBiller *editor = openEditor(m_first.name);
        E2E_REACHED(editor);
        // Nothing is saved without a date and an account number.
        click(findButton(editor, QStringLiteral("Save")));
        QTRY_VERIFY_WITH_TIMEOUT(editor->findChild<QWidget *>(QStringLiteral("dateWarning"))->isVisible(), 5000);
        // Asked only after the warning is visible, when the tap on Save has been dealt with. "Not
        // Set" is the service's answer for a biller without a due date.
        QCOMPARE(paymentDetails(m_first.id).value("next_due_date").toString(), QStringLiteral("Not Set"));

        click(findButton(editor, QStringLiteral("Choose the due date")));
        QAbstractButton *ok = nullptr;
        // Searched from the window and not from `editor`, because the picker is shown over the
        // screen.
        QTRY_VERIFY_WITH_TIMEOUT((ok = findButton(run.window(), QStringLiteral("OK"))), 5000);
        click(ok);
        QTRY_VERIFY_WITH_TIMEOUT(
            findButton(editor, translated(QStringLiteral("Bill Due On: %1")).arg(readableDate(today))), 5000);
        typeInto(findField(editor, QStringLiteral("Billing Account Number")), QStringLiteral("ACC-1001"));
        QVERIFY(
            chooseWithKeys(findChoice(editor, QStringLiteral("Billing Frequency")), QStringLiteral("Every 3 Months")));
        click(findButton(editor, QStringLiteral("Activate Automatic Payments for this Bill:")));
        click(findButton(editor, QStringLiteral("Save")));
        auto *profile = run.waitForTop<BillsProfile>();
        E2E_REACHED(profile);

        QJsonObject details = paymentDetails(m_first.id);
        QCOMPARE(details.value("next_due_date").toString(), today.toString(Qt::ISODate));
        QCOMPARE(details.value("billing_account_number").toString(), QStringLiteral("ACC-1001"));
        QCOMPARE(details.value("billing_frequency").toString(), QStringLiteral("Every 3 Months"));
        QCOMPARE(details.value("automatic_payments").toBool(), true);
        // The reminder was left alone and has to stay off, which shows that switching on automatic
        // payments changes just that setting.
        QCOMPARE(details.value("send_email_reminder").toBool(), false);
        // The row is looked up again in each try, since the list may be rebuilt when the new date
        // arrives. The `&&` guards against a null row in the meantime.
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(profile, m_first.name)
                                     && findButton(rowOf(profile, m_first.name),
                                                   translated(QStringLiteral("Next due %1")).arg(readableDate(today))),
                                 5000);

        // The second: a week later, picked with the keyboard in the picker.
        editor = openEditor(m_second.name);
        E2E_REACHED(editor);
        click(findButton(editor, QStringLiteral("Choose the due date")));
        QCalendarWidget *picker = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (picker = run.window()->findChild<QCalendarWidget *>(QStringLiteral("datePickerCalendar")))
                && picker->isVisible(),
            5000);
        // The picker starts at today, and one row down is seven days later, also across the end of
        // a month: from the 28th of a month with 30 days it reaches the 5th of the next.
        pressKey(run.window(), Qt::Key_Down);
        m_farDue = today.addDays(7).toString(Qt::ISODate);
        QCOMPARE(picker->selectedDate(), today.addDays(7));
        pressKey(run.window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(
            findButton(editor, translated(QStringLiteral("Bill Due On: %1")).arg(readableDate(today.addDays(7)))),
            5000);
        typeInto(findField(editor, QStringLiteral("Billing Account Number")), QStringLiteral("ACC-2002"));
        // Frequency and automatic payments stay untouched this time: a date and an account number
        // are enough to save.
        click(findButton(editor, QStringLiteral("Save")));
        E2E_REACHED(run.waitForTop<BillsProfile>());
        QCOMPARE(paymentDetails(m_second.id).value("next_due_date").toString(), m_farDue);

        // The calendar: today lists the first biller; a week on (by keyboard), the second.
        auto *calendar = tapBottomBar(run, QStringLiteral("Calendar"), "CalendarBills");
        E2E_REACHED(calendar);
        MonthCalendar *month = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((month = calendar->findChild<MonthCalendar *>()) && month->isVisible(), 5000);
        auto *shown = calendar->findChild<OutlinedList *>(QStringLiteral("shownEvents"));
        QVERIFY(shown);
        CalendarGrid *grid = month->grid();
        // A day is a cell of the grid and not a widget of its own, so the click goes to the centre
        // of the rectangle the grid gives for it.
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->cellRect(today).center());
        // The exact list also shows that the second biller, due a week later, isn't listed under
        // today.
        QTRY_COMPARE_WITH_TIMEOUT(shown->texts(), QStringList{m_first.name}, 5000);
        grid->setFocus(Qt::TabFocusReason);
        // Continues from the day just clicked: Down goes one week on, to the second biller's date,
        // and Return selects it.
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(shown->texts(), QStringList{m_second.name}, 5000);
    }

    // Removes the second biller, so the first one stays with today as its date. The last function
    // counts on exactly one biller being left.
    void aBillerIsDeleted()
    {
        ClientRun &run = *m_run;
        auto *profile = tapBottomBar(run, QStringLiteral("Bill Profile"), "BillsProfile");
        E2E_REACHED(profile);
        QWidget *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = rowOf(profile, m_second.name)), 5000);
        click(findButton(row, QStringLiteral("Delete")));
        QAbstractButton *remove = nullptr;
        // "Delete" doesn't remove the biller yet: the "Remove" that confirms it is looked for in
        // the whole window, as it isn't part of the row.
        QTRY_VERIFY_WITH_TIMEOUT((remove = findButton(run.window(), QStringLiteral("Remove"))), 5000);
        click(remove);
        QTRY_COMPARE_WITH_TIMEOUT(shownBillerNames(profile), QStringList{m_first.name}, 5000);
        QVERIFY(showsText(profile, QStringLiteral("1 Biller")));

        const QJsonArray stored = billProfile();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().toObject().value("biller_name").toString(), m_first.name);
        const QJsonArray dates = m_sandbox.get("get-biller-calendar/", m_token).json.array();
        // Both billers had a date before, so a single one left shows that the deletion took the
        // second biller's calendar entry along.
        QCOMPARE(dates.size(), 1);
        QCOMPARE(dates.first().toObject().value("due_date").toString(), QDate::currentDate().toString(Qt::ISODate));
    }

    // The one search of the catalogue finds a biller of another category by part of its name in
    // another case; the keyboard alone opens its category and adds it; the profile sorted by name
    // lists it in its place.
    void aBillerIsFoundAcrossTheCatalogueAndSortedByName()
    {
        ClientRun &run = *m_run;
        const QJsonArray catalogueNow = m_sandbox.get("add-biller/", m_token).json.array();
        QVERIFY(catalogueNow.size() >= 3);
        // The earlier picks came from the first two categories, so a biller from the third isn't
        // in the profile yet.
        const QJsonObject third = catalogueNow.at(2).toObject();
        const QString name = third.value("category_billers").toArray().at(0).toObject().value("biller_name").toString();
        QVERIFY(!name.isEmpty());

        auto *profile = tapBottomBar(run, QStringLiteral("Bill Profile"), "BillsProfile");
        E2E_REACHED(profile);
        QTRY_VERIFY_WITH_TIMEOUT(showsText(profile, QStringLiteral("1 Biller")), 5000);
        click(findButton(profile, QStringLiteral("Add")));
        auto *catalogue = run.waitForTop<AddBillers>();
        E2E_REACHED(catalogue);
        QLineEdit *find = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((find = findField(catalogue, QStringLiteral("Search all billers"))), 5000);
        // Leaving out the first letter makes sure that the search looks inside names and not only
        // at their start: "Water" is typed as "ATER".
        typeInto(find, name.mid(1).toUpper());
        auto *results = catalogue->findChild<QListView *>(QStringLiteral("catalogueResultList"));
        QTRY_VERIFY_WITH_TIMEOUT(results && results->isVisible(), 5000);
        saveShot(run.window(), "e2e_catalogue_search");
        pressKey(run.window(), Qt::Key_Down);
        // Down has to move the focus from the search field into the results, or the key presses
        // below would not reach the list.
        QCOMPARE(QApplication::focusWidget(), results);
        // Limited to the number of rows, so a name that isn't listed ends in the failed comparison
        // below and not in an endless loop.
        for (int row = 0; row < results->model()->rowCount() && results->currentIndex().data().toString() != name;
             ++row)
            pressKey(run.window(), Qt::Key_Down);
        QCOMPARE(results->currentIndex().data().toString(), name);
        pressKey(run.window(), Qt::Key_Return);
        // The open category's grid (the one of the category open before may wait to be deleted).
        QListView *grid = nullptr;
        const auto gridOnShow = [catalogue] {
            for (auto *view : catalogue->findChildren<QListView *>(QStringLiteral("billerGrid"))) {
                if (view->isVisible())
                    return view;
            }
            // A lambda without a declared return type needs the same type in each `return`; a bare
            // `nullptr` would not match the pointer returned above.
            return static_cast<QListView *>(nullptr);
        };
        // The grid must be shown, hold the focus and have the found biller as its current item.
        // Only then does the Space key further down add the right one.
        QTRY_VERIFY_WITH_TIMEOUT((grid = gridOnShow()) && QApplication::focusWidget() == grid
                                     && grid->currentIndex().data(Qt::AccessibleTextRole).toString() == name,
                                 5000);
        // Its card laid out whole and in sight.
        const auto cellInSight = [grid] {
            // `grid` is captured by value, so this lambda has to come after the wait that sets it.
            const QRect cell = grid->visualRect(grid->currentIndex());
            // The visible part cut to the cell equals the cell only when nothing of it is scrolled
            // away. An empty cell would equal its empty cut and pass, so it is ruled out first.
            return !cell.isEmpty() && (grid->viewport()->visibleRegion() & cell) == QRegion(cell);
        };
        QTRY_VERIFY_WITH_TIMEOUT(cellInSight(), 5000);
        saveShot(run.window(), "e2e_catalogue_search_opened");
        pressKey(run.window(), Qt::Key_Space);
        // Two, because one biller was left by the deletion before.
        QTRY_VERIFY_WITH_TIMEOUT(showsText(catalogue, translated(QStringLiteral("%1 Billers")).arg(2)), 5000);
        QStringList stored;
        for (const QJsonValue &biller : billProfile())
            stored << biller.toObject().value("biller_name").toString();
        QVERIFY2(stored.contains(name), qPrintable(stored.join(", ")));

        click(findButton(catalogue, QStringLiteral("Back")));
        auto *sorted = run.waitForTop<BillsProfile>();
        E2E_REACHED(sorted);
        // The page may be on top before its list is filled, and sorting is tested only once both
        // billers are there.
        QTRY_COMPARE_WITH_TIMEOUT(sorted->shownList().size(), 2, 5000);
        QVERIFY(chooseWithKeys(findChoice(sorted, QStringLiteral("Sort billers by")), QStringLiteral("Name")));
        QStringList byName;
        for (const BillerRecord &biller : sorted->shownList())
            byName << biller.biller_name;
        // Here the order itself is under test, so the expected names are sorted without regard to
        // case, as the page should list them. A plain sort would put "abc" after "Zed".
        stored.sort(Qt::CaseInsensitive);
        QCOMPARE(byName, stored);
        saveShot(run.window(), "e2e_bill_profile_by_name");
    }
};

// Defines `main`, so these tests run as a program of their own, with a sandbox and a payer that
// the account tests don't share.
QTEST_MAIN(tst_e2e_billing)
#include "tst_e2e_billing.moc"
