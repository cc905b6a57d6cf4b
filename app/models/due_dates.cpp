#include "models/due_dates.h"

#include "core/iso_date.h"
#include "core/json_stream.h"

namespace {

using namespace JsonStream;

constexpr Key kNameKeys[] = {{"name", Type::String}};
// "due_date" is slot 0, which readEntry tests for; any other slot is read as the array of names.
constexpr Key kEntryKeys[] = {{"due_date", Type::String}, {"bill_name", Type::Array}};

// Every biller's name comes once in a calendar (a biller has one next due date), and every day
// once: there is nothing for a pool of texts to share.
error_code readName(od::object object, BillerNames &record, QString &problem)
{
    return readObject(object, kNameKeys, problem,
                      [&](Fields &fields, int slot, od::value value) { return fields.take(slot, value, record.name); });
}

error_code readEntry(od::object object, DueDay &record, QString &problem)
{
    const error_code error = readObject(object, kEntryKeys, problem, [&](Fields &fields, int slot, od::value value) {
        if (slot == 0)
            return fields.take(slot, value, record.due_date_text);
        return fields.takeArray(slot, value, [&](od::array array, QString &nested) {
            record.bill_name.clear(); // a key given twice counts with its last value
            return readList(array, record.bill_name, nested, readName);
        });
    });
    if (!error && problem.isEmpty())
        record.due_date = isoDay(record.due_date_text).value_or(QDate());
    return error;
}

} // namespace

AsyncResult<QList<DueDay>> readCalendarEntries(const QByteArray &body)
{
    return readArrayAnswer<DueDay>(body, readEntry);
}
