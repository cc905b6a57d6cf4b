#pragma once

// Reads large service answers straight into records with simdjson's on-demand parser, without
// building a JSON tree first. Only .cpp files include this header: simdjson's is large.
//
// The reading rules are RecordReader's, to the word: every listed key must be present with its
// JSON type (null is never accepted), a key given twice counts with its last value, the first
// problem in the record's own key order is the one reported, and one bad element fails the whole
// list, naming its position. Keys a record does not list are still checked as JSON. Where simdjson
// finds the body is not JSON (or is stricter than Qt, as with a lone surrogate escape), the caller's
// tree reader reads the body instead, so such answers keep exactly their earlier outcome and words.

#include "core/async_result.h"
#include "core/record_reader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <simdjson.h>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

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

// Texts that seldom repeat (ids, amounts) are written side by side into shared blocks instead of
// each into an allocation of its own: they take about half the memory, and reading them calls the
// allocator once a block. Each text holds its block, which lives while any of its texts does; a
// text that is changed gets a copy of its own first, as any shared QString does. A text that is
// not plain ASCII, or is long, gets its own allocation as before.
class TextArena {
public:
    QString text(std::string_view utf8);

private:
    static constexpr qsizetype kBlockUnits = 16 * 1024;
    static constexpr qsizetype kLongest = 256;

    QString m_block;
    qsizetype m_used = 0;
};

// A field's key: read where it lies when it has no escapes (as nearly every key), else unescaped.
error_code keyOf(od::field &field, std::string_view &key);

// Reads a number as Qt reads every number: as a double. A number Qt does not take (too large for
// a double, or so small that it rounds to zero) is an error, so that the tree reader reads the body.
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
    error_code take(int slot, od::value value, QString &target, TextArena &arena);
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
    // A fed list's later runs leave the growing to the list (ListFeed makes room once).
    if (records.isEmpty())
        records.reserve(qsizetype(count));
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

enum class Root : unsigned char { Object, Array };

// The non-template part of read(): parsing, the root's kind and the end of the document.
class Document {
public:
    explicit Document(const QByteArray &body);
    // The root, when the body parses and it is of the kind asked for.
    std::optional<od::value> root(Root kind);
    // True when nothing but white space follows the root.
    bool finished();

private:
    simdjson::padded_string m_copy;
    simdjson::padded_string_view m_view;
    od::parser m_parser;
    od::document m_document;
    bool m_parsed = false;
};

// Notes a body that the tree reader reads instead, with simdjson's reason.
void noteTreeRead(error_code reason);
// How many bodies the tree reader has read instead since the program started.
int treeReads();

// Reads `body` into `value` with `readRoot(od::value, QString &problem)`, given its root (an
// object or an array, as `kind` says): the value, or the problem as the failure. A body that is not
// JSON as simdjson reads it (the whole body is checked, also past a problem), whose root is of the
// other kind, or that is nested too deep, is read by `readTree(body)` instead, which gives the
// verdict and its words.
template <typename T, typename ReadRoot, typename ReadTree>
AsyncResult<T> read(const QByteArray &body, Root kind, T &value, ReadRoot readRoot, ReadTree readTree)
{
    if (!jsonNestedWithin(body)) {
        noteTreeRead(simdjson::DEPTH_ERROR);
        return readTree(body);
    }
    Document document(body);
    const std::optional<od::value> root = document.root(kind);
    if (!root) {
        noteTreeRead(simdjson::INCORRECT_TYPE);
        return readTree(body);
    }
    QString problem;
    if (const error_code error = readRoot(*root, problem)) {
        noteTreeRead(error);
        return readTree(body);
    }
    if (!document.finished()) {
        noteTreeRead(simdjson::TRAILING_CONTENT);
        return readTree(body);
    }
    if (!problem.isEmpty())
        return AsyncResult<T>::failed(problem);
    return AsyncResult<T>::done(std::move(value));
}

// An answer that is a JSON array of Records, each built in place by
// `readOne(od::object, Record &, QString &problem)`; a body simdjson will not take goes to `readTree`.
template <typename Record, typename ReadOne>
AsyncResult<QList<Record>> readArrayAnswer(const QByteArray &body, ReadOne readOne,
                                           AsyncResult<QList<Record>> (*readTree)(const QByteArray &))
{
    QList<Record> records;
    const auto readRoot = [&](od::value root, QString &problem) {
        od::array array;
        if (const error_code error = root.get_array().get(array))
            return error;
        return readList(array, records, problem, readOne);
    };
    return read(body, Root::Array, records, readRoot, readTree);
}

// Reads a long list while its answer is still arriving, a run of whole elements at a time, so that
// little is left to read after the last byte. Only the plain shape is read this way: `opening`
// (`[`, or `{"payment_history":[` for a list inside an object with no other key), the elements
// separated by commas, and `closing` (`]`, or `]}`), white space allowed between them. Any other
// shape, and any run that is not JSON or holds a record with a problem, stops the feed: the caller
// then reads the whole body with its usual reader, which gives the verdict and its words. So a fed
// list is only ever the list that reader would have given.
//
// A run ends at a comma between one element's closing brace and the next one's opening brace; one
// found inside a text makes the run fail to parse, which stops the feed like any other problem.
//
// The runs are read one after another on a thread of the global pool, from copies of their bytes,
// while the thread that feeds goes on taking in the answer: on a slow network the reading is done
// as the bytes come, and on a fast one the answer is not kept waiting in Qt's buffers meanwhile.
// A few runs at most wait in copies; when the reading falls behind, finish() reads the rest.
// feed() and finish() are called from one thread; finish() first waits for the runs being read.
class ListFeedBase {
public:
    static constexpr qsizetype kRunBytes = 256 * 1024;
    // Runs copied out for the pool's thread and not yet read, at most.
    static constexpr qsizetype kRunsAhead = 4;

    // `runBytes`: how much a run takes before it is read (the tests read every element alone).
    ListFeedBase(std::string_view opening, std::string_view closing, qsizetype runBytes);
    virtual ~ListFeedBase();
    ListFeedBase(const ListFeedBase &) = delete;
    ListFeedBase &operator=(const ListFeedBase &) = delete;

    // `soFar` is the body as far as it has arrived, `announced` its announced length (or -1).
    void feed(QByteArrayView soFar, qint64 announced);
    // Reads what is left of the whole `body`: true when every element was read cleanly, false
    // when the body is for the usual reader.
    bool finish(QByteArrayView body);
    // How many elements the runs read so far have held (any thread may ask).
    qsizetype elementsSoFar() const { return m_elementsSoFar; }

protected:
    // Reads a run's elements into the list, as readList() does; sets `problem` where one is bad.
    virtual error_code readRun(od::array run, QString &problem) = 0;
    // Makes room for about `elements` elements in all.
    virtual void expect(qsizetype elements) = 0;
    virtual qsizetype elementsRead() const = 0;
    // Drops the runs not yet read and waits for the one being read: the derived class calls it
    // first thing in its destructor, before what the runs are read into goes.
    void stopAndWait();

private:
    // A run's bytes in brackets of their own, with simdjson's padding after them.
    struct Run {
        std::vector<char> json;
        size_t length = 0;
        bool afterComma = false; // a run after a comma must hold an element
    };

    bool passOpening(QByteArrayView soFar);
    // The comma that ends the next run: the first one past a run's length that stands between a
    // closing brace and an opening one, or -1 while none has arrived.
    qsizetype nextSeparator(QByteArrayView soFar);
    // Makes room for the list as long as `announced` would make it, given the elements from
    // m_next up to `end`.
    void expectLike(QByteArrayView soFar, qsizetype end, qint64 announced);
    // The run from m_next up to `end`, into `run`.
    void runUpTo(QByteArrayView soFar, qsizetype end, Run &run) const;
    // The run up to the comma at `comma`, into `run`; the next one starts after it.
    void cutRun(QByteArrayView soFar, qsizetype comma, qint64 announced, Run &run);
    qsizetype postedRuns();
    void post(Run run);
    void readPosted();
    void waitForRuns();
    bool read(const Run &run);

    // The feeding thread's own.
    std::string_view m_opening;
    std::string_view m_closing;
    int m_runDepthLimit; // how deep a run may nest, so that the answer stays within kMaxJsonDepth
    qsizetype m_runBytes;
    qsizetype m_next = -1;     // where the next unread element starts; -1 until the opening is past
    qsizetype m_scanFrom = 0;  // where the search for the next run's end goes on
    bool m_afterComma = false; // a run has been cut off at a comma

    // Handed between the threads under the lock.
    std::mutex m_lock;
    std::condition_variable m_idle;
    std::deque<Run> m_posted;
    bool m_reading = false; // a pool thread is reading the posted runs
    std::atomic<bool> m_stopped = false;
    std::atomic<qsizetype> m_elementsSoFar = 0;

    // The reading thread's own (the feeding thread's once the runs are read).
    od::parser m_parser;
};

// A ListFeedBase that reads each element as a Record with `readOne(od::object, Record &, QString &)`.
template <typename Record, typename ReadOne>
class ListFeed final : public ListFeedBase {
public:
    ListFeed(std::string_view opening, std::string_view closing, ReadOne readOne, qsizetype runBytes = kRunBytes)
        : ListFeedBase(opening, closing, runBytes), m_readOne(std::move(readOne))
    {
    }
    ~ListFeed() override { stopAndWait(); }

    // The list, once finish() has returned true.
    QList<Record> takeRecords() { return std::exchange(m_records, {}); }

private:
    error_code readRun(od::array run, QString &problem) override
    {
        return readList(run, m_records, problem, m_readOne);
    }
    void expect(qsizetype elements) override { m_records.reserve(elements); }
    qsizetype elementsRead() const override { return m_records.size(); }

    ReadOne m_readOne;
    QList<Record> m_records;
};

} // namespace JsonStream
