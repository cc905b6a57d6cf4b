#pragma once

#include "core/async_result.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <utility>

// Reads the listed keys of one JSON object strictly: every key must be present with its JSON
// type (null is never accepted). The first problem is kept as the error and later reads are
// ignored, so a record reads all its fields and then asks ok() once.
class RecordReader {
public:
    explicit RecordReader(const QJsonObject &object) : m_object(object) {}

    QString string(const char *key);
    // A text the record may go without: "" when the key is absent or holds no text, never an error.
    QString optionalString(const char *key) const;
    qint64 integer(const char *key);
    bool boolean(const char *key);
    QJsonArray array(const char *key);

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    // The record read, or the first problem met while reading it.
    template <typename Record>
    AsyncResult<Record> result(Record record) const
    {
        return ok() ? AsyncResult<Record>::done(std::move(record)) : AsyncResult<Record>::failed(m_error);
    }
    // Lets a record report a problem found in a nested record.
    void fail(const QString &error);

private:
    // The key's place in the object when it holds a value of `type`, else the end (and the error).
    // Values are read in place: copying a string out as a QJsonValue first costs a container each.
    QJsonObject::const_iterator take(const char *key, QJsonValue::Type type, const char *typeName);

    QJsonObject m_object;
    QString m_error;
};

// No answer of the service nests deeper than 3 levels. A body nested deeper than this is
// unreadable, whatever reads it: reading it would only spend stack.
constexpr int kMaxJsonDepth = 64;
// Whether `json` opens no more than `maxDepth` arrays and objects one inside the other (brackets
// inside texts do not count). One pass over the bytes; says nothing about the rest of the syntax.
bool jsonNestedWithin(QByteArrayView json, int maxDepth = kMaxJsonDepth);

// Decodes a body that must be JSON of any shape / hold one JSON object / hold one JSON array; the
// error says what was wrong.
AsyncResult<QJsonDocument> decodeJson(const QByteArray &body);
AsyncResult<QJsonObject> decodeJsonObject(const QByteArray &body);
AsyncResult<QJsonArray> decodeJsonArray(const QByteArray &body);

// Reads every element of an array as a Record (with static fromJson(QJsonObject) returning
// AsyncResult<Record>). One bad element fails the whole read, naming its position.
template <typename Record>
AsyncResult<QList<Record>> readRecords(const QJsonArray &array)
{
    QList<Record> records;
    records.reserve(array.size());
    qsizetype i = 0;
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            return AsyncResult<QList<Record>>::failed(QStringLiteral("element %1: expected an object").arg(i));
        AsyncResult<Record> one = Record::fromJson(element.toObject());
        if (one.isFailed())
            return AsyncResult<QList<Record>>::failed(QStringLiteral("element %1: %2").arg(i).arg(one.error()));
        records.append(std::move(one.value()));
        ++i;
    }
    return AsyncResult<QList<Record>>::done(records);
}
