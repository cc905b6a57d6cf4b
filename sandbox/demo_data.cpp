/*
 * Writes the sample contents of a new database in one transaction: categories with their billers,
 * one verified user, and that user's bill profile, payments and inbox. The steps follow the
 * dependencies between rows: billers carry their category's id, and the user's rows need the
 * user's id and those of the billers. Billers are found by name, so the names in the profile and
 * payment lists must be spelled as in the catalogue. Bill and payment dates are computed from the
 * given day, while the account's creation time comes from the clock.
 */
#include "demo_data.h"

#include "credentials.h"
#include "store.h"

#include <QDateTime>

namespace sandbox {

namespace {

struct DemoBiller {
    const char *name;
    bool hasLogo;
    const char *color;
};

struct DemoCategory {
    const char *name;
    QList<DemoBiller> billers;
};

// Built on the first call and shared afterwards. The order matters: seedDemoData numbers
// categories and billers as it meets them, so an entry added in the middle shifts the ids of those
// after it.
const QList<DemoCategory> &catalogue()
{
    static const QList<DemoCategory> categories = {
        {"Utilities",
         {{"Brightline Electric", true, "#E8A317"},
          {"Cascade Water Co.", true, "#1E88E5"},
          {"Northgate Gas", false, ""},
          {"Evergreen Waste Services", true, "#2E7D32"}}},
        {"Internet & Cable",
         {{"Skyway Fiber", true, "#5E35B1"}, {"Metro Cable TV", false, ""}, {"Pulse Broadband", true, "#D81B60"}}},
        {"Mobile Phone",
         {{"Nimbus Wireless", true, "#00897B"}, {"Orbit Mobile", true, "#F4511E"}, {"Relay Cellular", false, ""}}},
        {"Insurance",
         {{"Harbor Auto Insurance", true, "#3949AB"},
          {"Keystone Home Insurance", false, ""},
          {"Summit Health Plan", true, "#43A047"}}},
        {"Credit Cards",
         {{"Atlas Rewards Card", true, "#37474F"},
          {"Beacon Platinum Card", true, "#8E24AA"},
          {"Crescent Cash Back", false, ""}}},
        {"Rent & Mortgage",
         {{"Oakwood Apartments", true, "#6D4C41"},
          {"Liberty Home Loans", false, ""},
          {"Riverside Property Management", true, "#0277BD"}}},
        {"Streaming & Subscriptions",
         {{"StreamBox", true, "#C62828"}, {"Tunewave Music", true, "#00ACC1"}, {"Daily Ledger News", false, ""}}},
    };
    return categories;
}

qint64 billerIdByName(Store &store, const char *name)
{
    // Converts the name as the insert does, so that both texts compare equal.
    return store.scalar("SELECT id FROM billers WHERE name = ?", {QString::fromUtf8(name)}).toLongLong();
}

} // namespace

void seedDemoData(Store &store, const QDate &today)
{
    Transaction tx(store);

    // Counts on across categories, unlike a position within one: Utilities takes ids 1 to 4, and
    // Skyway Fiber, first in the next category, gets 5.
    qint64 billerId = 0;
    qint64 position = 0;
    for (const DemoCategory &category : catalogue()) {
        // Serves as the category's id, its place in the order and the category_id of its billers.
        ++position;
        store.run("INSERT INTO categories (id, name, position) VALUES (?, ?, ?)",
                  {position, QString::fromUtf8(category.name), position});
        for (const DemoBiller &biller : category.billers) {
            store.run("INSERT INTO billers (id, category_id, name, has_logo, logo_color) VALUES (?, ?, ?, ?, ?)",
                      {++billerId, position, QString::fromUtf8(biller.name), biller.hasLogo ? 1 : 0,
                       QString::fromLatin1(biller.color)});
        }
    }

    // The wallet balance is in cents: 12550 is 125.50.
    store.run("INSERT INTO users (email, password_hash, verified, phone, time_zone, zip_code, wallet_cents, created_at)"
              " VALUES (?, ?, 1, '+15555550142', 'Pacific_Time', '94107', 12550, ?)",
              {kDemoEmail, hashPassword(kDemoPassword), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    // Read before any other insert, which would replace it with the id of another row.
    const qint64 demo = store.lastInsertId();

    // Counting from the first of the month, addDays(n) lands on day n + 1: addDays(7) is the 8th
    // and addDays(19) the 20th, days that exist in any month.
    const QDate thisMonth(today.year(), today.month(), 1);
    const QDate nextMonth = thisMonth.addMonths(1);
    struct ProfileEntry {
        const char *biller;
        QDate due;
        const char *frequency;
        const char *account;
        bool autoPay;
        bool reminder;
    };
    // Skyway Fiber and Nimbus Wireless share the 20th, so one day holds two bills. StreamBox has
    // an invalid date, which stands for no due date.
    const QList<ProfileEntry> profile = {
        {"Brightline Electric", thisMonth.addDays(7), "Monthly", "EL-448123", false, true},
        {"Skyway Fiber", thisMonth.addDays(19), "Monthly", "SF-99120-7", true, false},
        {"Nimbus Wireless", thisMonth.addDays(19), "Monthly", "555-0142", false, true},
        {"Harbor Auto Insurance", nextMonth.addDays(4), "Every 6 Months", "HAI-20931", false, true},
        {"Oakwood Apartments", nextMonth.addDays(0), "Monthly", "Unit 12B", true, true},
        {"StreamBox", QDate(), "Monthly", "", false, false},
    };
    int sequence = 0;
    for (const ProfileEntry &entry : profile) {
        // An invalid date is bound as an empty QVariant, which is SQL NULL, rather than as text.
        // The sequence starts at 1 and follows the list order.
        store.run("INSERT INTO user_billers (user_id, biller_id, next_due, frequency, account, auto_pay,"
                  " email_reminder, added_seq) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {demo, billerIdByName(store, entry.biller),
                   entry.due.isValid() ? QVariant(entry.due.toString(Qt::ISODate)) : QVariant(),
                   QString::fromLatin1(entry.frequency), QString::fromLatin1(entry.account), entry.autoPay ? 1 : 0,
                   entry.reminder ? 1 : 0, ++sequence});
    }

    // Payments in this month and the two before it; this month's fall on days already past.
    struct PastPayment {
        int monthsBack;
        int day;
        const char *biller;
        const char *account;
        qint64 cents;
        const char *method;
    };
    // Amounts are in cents, so 145000 is 1450.00. The account texts repeat those of the profile
    // and have to be changed together with them.
    const QList<PastPayment> payments = {
        {2, 3, "Oakwood Apartments", "Unit 12B", 145000, "card"},
        {2, 9, "Brightline Electric", "EL-448123", 8412, "card"},
        {2, 21, "Skyway Fiber", "SF-99120-7", 5999, "wallet"},
        {1, 2, "Oakwood Apartments", "Unit 12B", 145000, "card"},
        {1, 8, "Brightline Electric", "EL-448123", 9237, "card"},
        {1, 18, "Nimbus Wireless", "555-0142", 4500, "wallet"},
        {1, 20, "Skyway Fiber", "SF-99120-7", 5999, "card"},
        {0, 1, "Oakwood Apartments", "Unit 12B", 145000, "card"},
        {0, 2, "Nimbus Wireless", "555-0142", 4500, "card"},
    };
    int serial = 0;
    for (const PastPayment &payment : payments) {
        // Crosses the year where needed: two months back from January is November of the year
        // before.
        const QDate month = thisMonth.addMonths(-payment.monthsBack);
        QDate day = month.addDays(payment.day - 1);
        // Only rows of the current month can lie ahead of today. On the 1st, the payment meant for
        // the 2nd moves to the 1st.
        if (day > today)
            day = today;
        // Compares the characters, as == on two char pointers would compare addresses. The result
        // picks the id prefix and whether the card columns are filled or NULL.
        const bool card = qstrcmp(payment.method, "card") == 0;
        // One serial runs through both methods, which keeps the ids distinct: ch_demo0001, then
        // wal_demo0003 for the third row. A braced list is evaluated left to right, so the time
        // below already sees the raised serial: the first payment is at 08:31, the second at
        // 08:32. Payments moved to the same day thus keep their order. The minute must stay below
        // 60, which leaves room for 29 rows.
        store.run("INSERT INTO payments (user_id, transaction_id, method, biller_id, biller_name, account, payer_first,"
                  " payer_last, amount_cents, card_brand, card_last4, paid_at)"
                  " VALUES (?, ?, ?, ?, ?, ?, 'Dana', 'Demo', ?, ?, ?, ?)",
                  {demo,
                   QStringLiteral("%1demo%2")
                       .arg(card ? QStringLiteral("ch_") : QStringLiteral("wal_"))
                       .arg(++serial, 4, 10, QLatin1Char('0')),
                   QLatin1String(payment.method), billerIdByName(store, payment.biller),
                   QString::fromUtf8(payment.biller), QString::fromLatin1(payment.account), payment.cents,
                   card ? QVariant(QStringLiteral("visa")) : QVariant(),
                   card ? QVariant(QStringLiteral("4242")) : QVariant(),
                   QDateTime(day, QTime(8, 30 + serial)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))});
    }

    // Must match the due date of Brightline Electric in the profile above, or the notification
    // would contradict the calendar.
    const QString electricDue = thisMonth.addDays(7).toString(Qt::ISODate);
    // The flag marks an entry as already read, so two notifications and one message start unread.
    // The automatic payment text relies on the autoPay flag of Skyway Fiber in the profile.
    const QList<std::tuple<const char *, QString, bool>> inbox = {
        {"notification", QStringLiteral("Welcome to Orvotally! Your bills are ready on the calendar."), true},
        {"notification", QStringLiteral("Automatic payments are on for Skyway Fiber."), true},
        {"notification", QStringLiteral("$50.00 was added to your Orvo Wallet."), false},
        {"notification", QStringLiteral("Your Brightline Electric bill is due on %1.").arg(electricDue), false},
        {"message", QStringLiteral("Thanks for joining Orvotally. Reply to support@orvotally.com any time."), true},
        {"message", QStringLiteral("Tip: set a due date on each biller to see it on your calendar."), true},
        {"message", QStringLiteral("New: pay your bills straight from your Orvo Wallet."), false},
    };
    for (const auto &[kind, body, read] : inbox) {
        store.run("INSERT INTO inbox (user_id, kind, body, is_read) VALUES (?, ?, ?, ?)",
                  {demo, QLatin1String(kind), body, read ? 1 : 0});
    }
    tx.commit();
}

} // namespace sandbox
