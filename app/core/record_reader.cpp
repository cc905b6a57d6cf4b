/*
 * Takes JSON from raw bytes to typed fields in two stages. The decode functions bound the nesting,
 * parse the body and confirm its outermost shape. A RecordReader then pulls keys out of one
 * object, its typed reads going through take(), which looks nothing up once an error is held. A
 * failed read still returns an empty, zero or false value, so values mean something only when ok()
 * holds.
 */
#include "core/record_reader.h"

#include "core/service_text.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

// The end iterator stands for a missing key, a wrong type and an earlier error alike, so callers
// must compare against it before they call value().
QJsonObject::const_iterator RecordReader::take(const char *key, QJsonValue::Type type, const char *typeName)
{
    if (!ok())
        return m_object.constEnd();
    const QLatin1String name(key);
    const auto it = m_object.constFind(name);
    if (it == m_object.constEnd()) {
        m_error = QStringLiteral("\"%1\" is missing").arg(name);
        return it;
    }
    if (it.value().type() != type) {
        m_error = QStringLiteral("\"%1\" is not a %2").arg(name, QLatin1String(typeName));
        return m_object.constEnd();
    }
    return it;
}

QString RecordReader::string(const char *key)
{
    const auto it = take(key, QJsonValue::String, "string");
    return it != m_object.constEnd() ? withoutBidiControls(it.value().toString()) : QString();
}

// Goes round take(), so it neither sets the error nor stops reading after one.
QString RecordReader::optionalString(const char *key) const
{
    return withoutBidiControls(m_object.value(QLatin1String(key)).toString());
}

qint64 RecordReader::integer(const char *key)
{
    const auto it = take(key, QJsonValue::Double, "number");
    if (it == m_object.constEnd())
        return 0;
    const double number = it.value().toDouble();
    // JSON numbers are read as doubles, so 12.0 passes and 12.5 fails. Beyond 2^53 a double cannot
    // hold every whole number; the bound also keeps the cast below within qint64.
    if (number != std::floor(number) || std::abs(number) > 9007199254740992.0) {
        m_error = QStringLiteral("\"%1\" is not an integer").arg(QString::fromLatin1(key));
        return 0;
    }
    return static_cast<qint64>(number);
}

bool RecordReader::boolean(const char *key)
{
    const auto it = take(key, QJsonValue::Bool, "boolean");
    return it != m_object.constEnd() && it.value().toBool();
}

QJsonArray RecordReader::array(const char *key)
{
    const auto it = take(key, QJsonValue::Array, "array");
    return it != m_object.constEnd() ? it.value().toArray() : QJsonArray();
}

void RecordReader::fail(const QString &error)
{
    // An empty `error` leaves ok() true, so a caller must pass words.
    if (ok())
        m_error = error;
}

bool jsonNestedWithin(QByteArrayView json, int maxDepth)
{
    int depth = 0;
    bool inText = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inText) {
            if (c == '\\')
                ++i; // the escaped character, whatever it is, neither ends the text nor counts
            else if (c == '"')
                inText = false;
            continue;
        }
        switch (c) {
        case '"':
            inText = true;
            break;
        case '[':
        case '{':
            // With a limit of 2, "[[1],[2]]" peaks at 2 and passes, while "[[[" stops at its third
            // bracket.
            if (++depth > maxDepth)
                return false;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

namespace {
QString tooDeeplyNested()
{
    return QStringLiteral("not JSON: nested more than %1 levels deep").arg(kMaxJsonDepth);
}
} // namespace

AsyncResult<QJsonDocument> decodeJson(const QByteArray &body)
{
    // Must come before fromJson, so that the parser never gets a body nested past the limit.
    if (!jsonNestedWithin(body))
        return AsyncResult<QJsonDocument>::failed(tooDeeplyNested());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return AsyncResult<QJsonDocument>::failed(QStringLiteral("not JSON: ") + error.errorString());
    return AsyncResult<QJsonDocument>::done(document);
}

AsyncResult<QJsonObject> decodeJsonObject(const QByteArray &body)
{
    const auto document = decodeJson(body);
    if (document.isFailed())
        return AsyncResult<QJsonObject>::failed(document.error());
    if (!document.value().isObject())
        return AsyncResult<QJsonObject>::failed(QStringLiteral("expected a JSON object"));
    return AsyncResult<QJsonObject>::done(document.value().object());
}

AsyncResult<QJsonArray> decodeJsonArray(const QByteArray &body)
{
    const auto document = decodeJson(body);
    if (document.isFailed())
        return AsyncResult<QJsonArray>::failed(document.error());
    if (!document.value().isArray())
        return AsyncResult<QJsonArray>::failed(QStringLiteral("expected a JSON array"));
    return AsyncResult<QJsonArray>::done(document.value().array());
}
