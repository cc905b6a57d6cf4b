// Billers: the catalogue, the user's bill profile, payment details and the due-date calendar.
#include "api.h"
#include "json_writer.h"
#include "store.h"

#include <QRegularExpression>

namespace sandbox {

namespace {

// Serves the biller requests: listing and searching what can still be added, adding and removing
// entries, reading and saving payment details, and grouping due dates into a calendar. Handlers
// check the form fields before touching the store, so malformed input is refused with no row
// changed. The shared state is user_billers: a row there takes a biller out of what
// writeCategories lists and puts it in the profile, and its added_seq fixes the profile's order
// and breaks ties in the calendar. List answers are streamed from ordered queries, so the loops
// that group rows depend on the ORDER BY of their SQL.
const QStringList &frequencies()
{
    // Built once, on first use. The match against it is exact, case included, so "monthly" is
    // refused; the order here is also the order in which the error text lists the choices.
    static const QStringList choices = {
        QStringLiteral("Monthly"),        QStringLiteral("Every 2 Months"), QStringLiteral("Every 3 Months"),
        QStringLiteral("Every 4 Months"), QStringLiteral("Every 6 Months"), QStringLiteral("Every 12 Months"),
    };
    return choices;
}

// Compared with QString::size(), so it counts UTF-16 units: a character outside the basic plane
// takes two of the 64.
constexpr int kMaxAccountLength = 64;

// Tabs, line breaks and invisible format characters such as a zero-width joiner are refused;
// ordinary spaces pass, and so does an empty text.
bool printable(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

// "true" / "false" as the forms send them; anything else is malformed.
std::optional<bool> parseFlag(const QString &text)
{
    // Case matters: "True" or "1" gives nullopt, which lets the caller answer 400 instead of
    // silently storing false.
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

} // namespace

// Writes its objects into an array that the caller has opened and will close. A negative
// categoryId means every category. The filter is a case-insensitive substring of the biller's
// name, and a category whose billers all fail it is still written, with an empty list.
void Api::writeCategories(JsonWriter &json, qint64 userId, qint64 categoryId, const QString &filter)
{
    // One row per biller still to add, and one with a NULL biller for a category that has none
    // left: every category is listed, empty ones too.
    Rows rows = categoryId < 0
                    ? m_store.rows("SELECT c.id, c.name, b.id, b.name, b.has_logo FROM categories c"
                                   " LEFT JOIN billers b ON b.category_id = c.id AND NOT EXISTS"
                                   " (SELECT 1 FROM user_billers ub WHERE ub.user_id = ? AND ub.biller_id = b.id)"
                                   " ORDER BY c.position, c.id, b.name, b.id",
                                   {userId})
                    : m_store.rows("SELECT c.id, c.name, b.id, b.name, b.has_logo FROM categories c"
                                   " LEFT JOIN billers b ON b.category_id = c.id AND NOT EXISTS"
                                   " (SELECT 1 FROM user_billers ub WHERE ub.user_id = ? AND ub.biller_id = b.id)"
                                   " WHERE c.id = ? ORDER BY b.name, b.id",
                                   {userId, categoryId});
    LogoUrls logos(*this);
    // The cursor runs one row ahead: while "more" is true, the current row has not been written
    // yet. The inner loop stops on the first row of the next category, so the outer loop must not
    // advance again or it would lose that row.
    bool more = rows.next();
    while (more) {
        // QJsonObject's order: the billers come before the category's own id and name.
        const qint64 category = rows.integer(0);
        const QString name = rows.qtText(1);
        json.beginObject();
        json.key(QLatin1StringView("category_billers"));
        json.beginArray();
        // Grouping needs the rows of a category to be adjacent, which ordering by c.position and
        // then c.id ensures even when two positions are equal. The advance sits in the loop header
        // so that both "continue" statements below still move on. Rows (1, A), (1, B), (2, NULL)
        // give category 1 with two billers and category 2 with none.
        for (; more && rows.integer(0) == category; more = rows.next()) {
            if (rows.isNull(2))
                continue;
            QString filteredName; // read as a QString only where a filter needs it
            if (!filter.isEmpty()) {
                filteredName = rows.qtText(3);
                if (!filteredName.contains(filter, Qt::CaseInsensitive))
                    continue;
            }
            const qint64 id = rows.integer(2);
            json.beginObject();
            json.key(QLatin1StringView("biller_id"));
            // The identifier goes out as text here, whereas billProfile writes biller_id as a
            // number.
            json.ownUtf8String(QByteArray::number(id));
            json.key(QLatin1StringView("biller_name"));
            if (filter.isEmpty())
                writeText(json, rows, 3);
            else
                json.string(filteredName);
            json.key(QLatin1StringView("logo_url"));
            json.ownUtf8String(logos.url(id, rows.integer(4) != 0));
            json.endObject();
        }
        json.endArray();
        json.key(QLatin1StringView("category_id"));
        json.ownUtf8String(QByteArray::number(category));
        json.key(QLatin1StringView("category_name"));
        json.string(name);
        json.endObject();
    }
}

HttpResponse Api::catalogue(Call &call)
{
    // The previous answer's size plus an eighth is the writer's starting size: 8000 bytes last
    // time ask for 9000 now. The entry is shared by all users, so it is a hint and not a bound.
    qsizetype &lastSize = m_answerBytes["catalogue"];
    JsonWriter json(lastSize + lastSize / 8);
    json.beginArray();
    writeCategories(json, call.userId, -1, {});
    json.endArray();
    QByteArray body = json.take();
    // Noted before the move, after which body no longer tells the answer's size.
    lastSize = body.size();
    return jsonAnswer(std::move(body));
}

// Answers with a one-element array: the biller's category and what is still to add in it, so the
// client can redraw that category alone.
HttpResponse Api::addSingleBiller(Call &call)
{
    if (auto missing = requireFields(call, {"catId", "billId"}))
        return *missing;
    const auto categoryId = parseId(*formField(call, "catId"));
    const auto billerId = parseId(*formField(call, "billId"));
    if (!categoryId || !billerId)
        return errorAnswer(400, QStringLiteral("\"catId\" and \"billId\" must be decimal identifiers"));
    // An invalid QVariant means that no row matched, which separates an unknown biller from one
    // filed under another category.
    const QVariant category = m_store.scalar("SELECT category_id FROM billers WHERE id = ?", {*billerId});
    if (!category.isValid())
        return errorAnswer(404, QStringLiteral("no such biller"));
    if (category.toLongLong() != *categoryId)
        return errorAnswer(404, QStringLiteral("the biller is not in this category"));

    // The duplicate test, the choice of sequence number and the insert depend on each other and so
    // share one transaction. The 409 return leaves before commit(), with nothing written.
    Transaction tx(m_store);
    if (m_store.scalar("SELECT 1 FROM user_billers WHERE user_id = ? AND biller_id = ?", {call.userId, *billerId})
            .isValid())
        return errorAnswer(409, QStringLiteral("the biller is already in the bill profile"));
    // An empty profile starts at 1, and a highest number of 7 gives 8. Removals may leave gaps,
    // which do no harm because the numbers are only used for ordering.
    const qint64 sequence =
        m_store.scalar("SELECT COALESCE(MAX(added_seq), 0) + 1 FROM user_billers WHERE user_id = ?", {call.userId})
            .toLongLong();
    // The due date, frequency, account and flags are not given, so they hold the table's defaults
    // until postBillerPaymentDetails saves them.
    m_store.run("INSERT INTO user_billers (user_id, biller_id, added_seq) VALUES (?, ?, ?)",
                {call.userId, *billerId, sequence});
    tx.commit();
    JsonWriter json;
    json.beginArray();
    // Must follow the insert: the query's NOT EXISTS then already leaves the new biller out.
    writeCategories(json, call.userId, *categoryId, {});
    json.endArray();
    return jsonAnswer(json.take());
}

HttpResponse Api::searchBiller(Call &call)
{
    if (auto missing = requireFields(call, {"catId", "searchWord"}))
        return *missing;
    const auto categoryId = parseId(*formField(call, "catId"));
    if (!categoryId)
        return errorAnswer(400, QStringLiteral("\"catId\" must be a decimal identifier"));
    // writeCategories writes nothing for an unknown category, so without this test the answer
    // would be an empty array instead of a 404.
    if (!m_store.scalar("SELECT 1 FROM categories WHERE id = ?", {*categoryId}).isValid())
        return errorAnswer(404, QStringLiteral("no such category"));
    // A word of spaces alone becomes an empty filter, which lists every biller of the category
    // still to add.
    const QString word = formField(call, "searchWord")->trimmed();
    JsonWriter json;
    json.beginArray();
    writeCategories(json, call.userId, *categoryId, word);
    json.endArray();
    return jsonAnswer(json.take());
}

HttpResponse Api::billProfile(Call &call)
{
    Rows rows = m_store.rows(
        "SELECT b.id, b.name, b.has_logo, c.name, ub.next_due, ub.account"
        " FROM user_billers ub JOIN billers b ON b.id = ub.biller_id JOIN categories c ON c.id = b.category_id"
        " WHERE ub.user_id = ? ORDER BY ub.added_seq",
        {call.userId});
    LogoUrls logos(*this);
    qsizetype &lastSize = m_answerBytes["bill profile"];
    JsonWriter json(lastSize + lastSize / 8);
    json.beginArray();
    while (rows.next()) {
        const qint64 id = rows.integer(0);
        // A NULL due date is shown as "Not Set", the same text that postBillerPaymentDetails
        // accepts to clear the date.
        const bool dueSet = !rows.isNull(4);
        json.beginObject(); // keys in the order QJsonObject writes them: sorted
        json.key(QLatin1StringView("biller_category"));
        writeText(json, rows, 3);
        json.key(QLatin1StringView("biller_id"));
        json.number(id);
        json.key(QLatin1StringView("biller_logo_url"));
        json.ownUtf8String(logos.url(id, rows.integer(2) != 0));
        json.key(QLatin1StringView("biller_name"));
        writeText(json, rows, 1);
        json.key(QLatin1StringView("billing_account_number"));
        writeText(json, rows, 5);
        json.key(QLatin1StringView("due_date_set"));
        json.boolean(dueSet);
        json.key(QLatin1StringView("next_due"));
        if (dueSet)
            writeText(json, rows, 4);
        else
            json.ownUtf8String("Not Set");
        json.endObject();
    }
    json.endArray();
    QByteArray body = json.take();
    lastSize = body.size();
    return jsonAnswer(std::move(body));
}

// Removes the profile entry only. Past payments carry their own copy of the biller's name, so the
// payment history still shows it.
HttpResponse Api::deleteBiller(Call &call)
{
    if (auto missing = requireFields(call, {"billId"}))
        return *missing;
    const auto billerId = parseId(*formField(call, "billId"));
    if (!billerId)
        return errorAnswer(400, QStringLiteral("\"billId\" must be a decimal identifier"));
    m_store.run("DELETE FROM user_billers WHERE user_id = ? AND biller_id = ?", {call.userId, *billerId});
    // The delete doubles as the existence test, so sending the same request twice gives success
    // and then 404.
    if (m_store.rowsAffected() == 0)
        return errorAnswer(404, QStringLiteral("the biller is not in the bill profile"), {{"verdict", "not found"}});
    return jsonAnswer(QJsonObject{{"verdict", "delete successful"}});
}

// The biller comes from the request path, not from a form field.
HttpResponse Api::billerPaymentDetails(Call &call)
{
    QSqlQuery &query = m_store.run("SELECT next_due, frequency, account, auto_pay, email_reminder FROM user_billers"
                                   " WHERE user_id = ? AND biller_id = ?",
                                   {call.userId, call.pathId});
    if (!query.next()) {
        query.finish();
        return errorAnswer(404, QStringLiteral("the biller is not in the bill profile"));
    }
    const QVariant due = query.value(0);
    // The values are copied out of the query here, because finish() below ends access to the row.
    // Both ways out of this method finish the query.
    const QJsonObject details{
        {"next_due_date", due.isNull() ? QStringLiteral("Not Set") : due.toString()},
        {"billing_frequency", query.value(1).toString()},
        {"billing_account_number", query.value(2).toString()},
        {"automatic_payments", query.value(3).toBool()},
        {"send_email_reminder", query.value(4).toBool()},
    };
    query.finish();
    return jsonAnswer(details);
}

// Every field is checked before the single UPDATE, so a refused request leaves the stored details
// whole. The names differ from those billerPaymentDetails answers with: next_due here is
// next_due_date there, and billing_accnt_number is billing_account_number.
HttpResponse Api::postBillerPaymentDetails(Call &call)
{
    const QJsonObject failed{{"actionStatus", "Failed"}};
    if (auto missing = requireFields(
            call,
            {"billing_frequency", "automatic_payments", "send_email_reminder", "next_due", "billing_accnt_number"},
            failed)) {
        return *missing;
    }
    const QString frequency = *formField(call, "billing_frequency");
    const auto autoPay = parseFlag(*formField(call, "automatic_payments"));
    const auto reminder = parseFlag(*formField(call, "send_email_reminder"));
    const QString dueText = *formField(call, "next_due");
    const QString account = *formField(call, "billing_accnt_number");

    if (!frequencies().contains(frequency))
        return errorAnswer(
            400,
            QStringLiteral("\"billing_frequency\" must be one of: %1").arg(frequencies().join(QStringLiteral(", "))),
            failed);
    if (!autoPay || !reminder)
        return errorAnswer(
            400, QStringLiteral("\"automatic_payments\" and \"send_email_reminder\" must be \"true\" or \"false\""),
            failed);
    QVariant due; // NULL: no date chosen
    // "Not Set" skips the parsing and leaves NULL to be stored, which also drops the biller from
    // the calendar.
    if (dueText != QLatin1String("Not Set")) {
        static const QRegularExpression dateShape(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
        const QDate date = QDate::fromString(dueText, Qt::ISODate);
        // Both tests are needed: the pattern demands the full digit layout, refusing "2024-5-1",
        // while isValid() refuses days that do not exist, such as 2023-02-30.
        if (!dateShape.match(dueText).hasMatch() || !date.isValid())
            return errorAnswer(400, QStringLiteral("\"next_due\" must be a date written yyyy-MM-dd, or Not Set"),
                               failed);
        // Stored from the parsed date, not from the request's text, so the column holds one
        // spelling per day; the calendar sorts and groups by that text.
        due = date.toString(Qt::ISODate);
    }
    if (account.size() > kMaxAccountLength || !printable(account))
        return errorAnswer(
            400,
            QStringLiteral("\"billing_accnt_number\" must be at most %1 printable characters").arg(kMaxAccountLength),
            failed);

    m_store.run("UPDATE user_billers SET next_due = ?, frequency = ?, account = ?, auto_pay = ?, email_reminder = ?"
                " WHERE user_id = ? AND biller_id = ?",
                {due, frequency, account, *autoPay ? 1 : 0, *reminder ? 1 : 0, call.userId, call.pathId});
    // SQLite counts matched rows even when the new values equal the old, so saving unchanged
    // details still answers Ok.
    if (m_store.rowsAffected() == 0)
        return errorAnswer(404, QStringLiteral("the biller is not in the bill profile"), failed);
    return jsonAnswer(QJsonObject{{"actionStatus", "Ok"}});
}

HttpResponse Api::billerCalendar(Call &call)
{
    // Ordered by date, then by the order in which the billers joined the profile; the rows of
    // one date are one element. Dates are "yyyy-MM-dd", so SQLite's order is the text order.
    Rows rows = m_store.rows("SELECT ub.next_due, b.name FROM user_billers ub JOIN billers b ON b.id = ub.biller_id"
                             " WHERE ub.user_id = ? AND ub.next_due IS NOT NULL ORDER BY ub.next_due, ub.added_seq",
                             {call.userId});
    qsizetype &lastSize = m_answerBytes["calendar"];
    JsonWriter json(lastSize + lastSize / 8);
    json.beginArray();
    bool more = rows.next();
    // Uses the same one-row lookahead as writeCategories. Two billers due 2024-05-01 and one due
    // 2024-05-03 give two elements, with two names and one.
    while (more) {
        // A real copy, since text() gives a view of the current row and the inner loop compares
        // this date with later rows.
        const QByteArray date = rows.text(0).toByteArray();
        // Read now because due_date is written after the inner loop, when the cursor has left this
        // date.
        const QString dateText = rows.qtText(0);
        json.beginObject(); // "bill_name" sorts before "due_date"
        json.key(QLatin1StringView("bill_name"));
        json.beginArray();
        for (; more && rows.text(0) == date; more = rows.next()) {
            json.beginObject();
            json.key(QLatin1StringView("name"));
            writeText(json, rows, 1);
            json.endObject();
        }
        json.endArray();
        json.key(QLatin1StringView("due_date"));
        json.string(dateText);
        json.endObject();
    }
    json.endArray();
    QByteArray body = json.take();
    lastSize = body.size();
    return jsonAnswer(std::move(body));
}

} // namespace sandbox
