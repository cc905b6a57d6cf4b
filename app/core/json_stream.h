#pragma once

// Reads large service answers straight into records with simdjson's on-demand parser, without
// building a JSON tree first. Only .cpp files include this header: simdjson's is large.
//
// The reading rules are RecordReader's: every listed key must be present with its JSON type (null
// is never accepted), a key given twice counts with its last value, the first problem in the
// record's own key order is the one reported, and one bad element fails the whole list, naming its
// position. Keys a record does not list are still checked as JSON, and so is the rest of the body
// past a problem. A body that simdjson refuses (a raw control character in a text, a lone
// surrogate escape, a number past a double's range, nesting deeper than kMaxJsonDepth) is not JSON:
// the answer is unreadable.

#include "core/async_result.h"
#include "core/record_reader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <simdjson.h>
#include <span>
#include <string_view>
#include <utility>

namespace JsonStream {

namespace od = simdjson::ondemand;
using simdjson::error_code;

// Texts that repeat across one answer's records (biller names, categories, days) are kept once
// and shared by every record that holds them. A text equal to the one asked for last is found
// without hashing: in a list ordered by day, each day's records follow one another.
class TextPool {
public:
    QString text(std::string_view utf8);

private:
    QHash<QByteArray, QString> m_texts;
    QByteArray m_lastKey;
    QString m_lastText;
};

// A field's key: read where it lies when it has no escapes (as nearly every key), else unescaped.
error_code keyOf(od::field &field, std::string_view &key);

// Reads a number as a double; one too large for a double is an error.
error_code readNumber(od::value &value, double &number);

// Reads and checks a value the record does not keep.
error_code skipValue(od::value value);

enum class Type : unsigned char { String, Integer, Boolean, Array };

struct Key {
    const char *name;
    Type type;
};

// One object's listed keys, filled as its fields stream past. take() returns a JSON error only; a
// value of another type is remembered for problem(), and the value is still checked as JSON.
class Fields {
public:
    static constexpr int kMaxKeys = 8;

    explicit Fields(std::span<const Key> keys);

    // The key's place in the list, or -1 for a key the record does not list.
    int slotOf(std::string_view key) const;

    error_code take(int slot, od::value value, QString &target, TextPool *pool = nullptr);
    error_code take(int slot, od::value value, qint64 &target);
    error_code take(int slot, od::value value, bool &target);
    // An array key: `readElements(od::array, QString &problem)` reads its elements and sets a
    // problem found in them, which is reported after every key-level problem, as "\"key\" <problem>".
    template <typename ReadElements>
    error_code takeArray(int slot, od::value value, ReadElements readElements)
    {
        od::array array;
        if (const error_code error = expect(slot, value, od::json_type::array); error || m_states[slot] != State::Read)
            return error;
        if (const error_code error = value.get_array().get(array))
            return error;
        m_nested[slot].clear();
        return readElements(array, m_nested[slot]);
    }

    // The first problem, in the order the keys are listed; empty when the record read.
    QString problem() const;

private:
    enum class State : unsigned char { Missing, Read, WrongType, NotInteger };

    // Marks the slot read when `value` has `type`; otherwise marks it the wrong type and skips it.
    error_code expect(int slot, od::value &value, od::json_type type);
    // A string value's UTF-8, where it is the slot's type; nothing when it is of another type.
    error_code textOf(int slot, od::value &value, std::optional<std::string_view> &text);

    std::span<const Key> m_keys;
    std::array<State, kMaxKeys> m_states{};
    std::array<QString, kMaxKeys> m_nested;
};

// Calls `onField(slot, value)` for each field of `object` whose key the fields list; skips the rest.
template <typename OnField>
error_code forEachField(od::object object, const Fields &fields, OnField onField)
{
    for (auto member : object) {
        od::field field;
        if (const error_code error = std::move(member).get(field))
            return error;
        std::string_view key;
        if (const error_code error = keyOf(field, key))
            return error;
        od::value &value = field.value();
        const int slot = fields.slotOf(key);
        if (const error_code error = slot < 0 ? skipValue(value) : onField(slot, value))
            return error;
    }
    return simdjson::SUCCESS;
}

// Reads one object's listed `keys`: `onField(Fields &, slot, value)` takes the value of each listed
// key (Fields::take), and `problem` is then the first problem found, in the keys' order.
template <typename OnField>
error_code readObject(od::object object, std::span<const Key> keys, QString &problem, OnField onField)
{
    Fields fields(keys);
    const error_code error =
        forEachField(object, fields, [&](int slot, od::value value) { return onField(fields, slot, value); });
    problem = fields.problem();
    return error;
}

// Reads every element of `array` as a Record with `readOne(od::object, Record &, QString &problem)`,
// built in place at the end of `records`. The first bad element sets `problem` ("element 3: ...");
// the elements after it are still checked as JSON.
template <typename Record, typename ReadOne>
error_code readList(od::array array, QList<Record> &records, QString &problem, ReadOne readOne)
{
    size_t count = 0;
    if (const error_code error = array.count_elements().get(count))
        return error;
    records.reserve(records.size() + qsizetype(count));
    qsizetype position = 0;
    for (auto element : array) {
        od::value value;
        if (const error_code error = element.get(value))
            return error;
        if (!problem.isEmpty()) {
            if (const error_code error = skipValue(value))
                return error;
            continue;
        }
        od::json_type type;
        if (const error_code error = value.type().get(type))
            return error;
        if (type != od::json_type::object) {
            problem = QStringLiteral("element %1: expected an object").arg(position);
            if (const error_code error = skipValue(value))
                return error;
            continue;
        }
        od::object object;
        if (const error_code error = value.get_object().get(object))
            return error;
        QString recordProblem;
        if (const error_code error = readOne(object, records.emplace_back(), recordProblem))
            return error;
        if (!recordProblem.isEmpty())
            problem = QStringLiteral("element %1: %2").arg(position).arg(recordProblem);
        ++position;
    }
    return simdjson::SUCCESS;
}

enum class Root : unsigned char { Object, Array, Any };

// The non-template part of read(): parsing, the root's kind, the end of the document and the
// words of the verdict.
class Document {
public:
    Document(const QByteArray &body, Root kind);
    // The root, when the body parses so far and the root is of the kind asked for; otherwise
    // nothing, and verdict() says why. A scalar root is never returned: it is checked here.
    std::optional<od::value> root();
    // The body's outcome once its root has been read with `error`, `problem` the first problem in
    // its records: empty when the body read cleanly.
    QString verdict(error_code error, const QString &problem);

private:
    // Checks the whole root (of another kind than asked for, or a scalar) as JSON.
    error_code checkRoot(od::json_type type);

    Root m_kind;
    simdjson::padded_string m_text;
    od::parser m_parser;
    od::document m_document;
    QString m_failure;
};

// Reads `body` into `value` with `readRoot(od::value, QString &problem)`, given its root (an
// object or an array, as `kind` says): the value, or the problem as the failure. A body that is not
// JSON as simdjson reads it (the whole body is checked, also past a problem), whose root is of the
// other kind, or that is nested too deep, fails with words that say so.
template <typename T, typename ReadRoot>
AsyncResult<T> read(const QByteArray &body, Root kind, T &value, ReadRoot readRoot)
{
    Document document(body, kind);
    QString problem;
    error_code error = simdjson::SUCCESS;
    if (const std::optional<od::value> root = document.root())
        error = readRoot(*root, problem);
    const QString failure = document.verdict(error, problem);
    if (!failure.isEmpty())
        return AsyncResult<T>::failed(failure);
    return AsyncResult<T>::done(std::move(value));
}

// An answer that is a JSON array of Records, each built in place by
// `readOne(od::object, Record &, QString &problem)`.
template <typename Record, typename ReadOne>
AsyncResult<QList<Record>> readArrayAnswer(const QByteArray &body, ReadOne readOne)
{
    QList<Record> records;
    const auto readRoot = [&](od::value root, QString &problem) {
        od::array array;
        if (const error_code error = root.get_array().get(array))
            return error;
        return readList(array, records, problem, readOne);
    };
    return read(body, Root::Array, records, readRoot);
}

// Whether `body` is one JSON document of any shape, as the readers here read JSON.
bool isJson(const QByteArray &body);

} // namespace JsonStream
