#include "core/json_stream.h"

#include "core/service_text.h"

#include <cmath>

namespace JsonStream {

namespace {

// A UTF-8 byte order mark before the document, which the service's readers have always let pass.
std::string_view withoutByteOrderMark(const QByteArray &body)
{
    const std::string_view text(body.constData(), size_t(body.size()));
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// A string value without escapes, as it stands in the body (already checked as UTF-8), and
// consumed; std::nullopt leaves the value to get_string(), which unescapes it into the parser's
// own buffer. Most service texts have no escapes, and reading them in place spares that copy.
std::optional<std::string_view> plainString(od::value &value)
{
    std::string_view token = value.raw_json_token();
    // The token runs from the opening quote to the closing one, followed by any white space.
    while (!token.empty() && token.back() != '"')
        token.remove_suffix(1);
    if (token.size() < 2 || token.find('\\') != std::string_view::npos)
        return std::nullopt;
    od::raw_json_string raw;
    if (value.get_raw_json_string().get(raw) != simdjson::SUCCESS)
        return std::nullopt;
    return token.substr(1, token.size() - 2);
}

const char *typeName(Type type)
{
    switch (type) {
    case Type::String:
        return "string";
    case Type::Integer:
        return "number";
    case Type::Boolean:
        return "boolean";
    case Type::Array:
        return "array";
    }
    return "";
}

// True when nothing but white space follows the root that has been read: past it, a location
// still in bounds is content after the document.
bool nothingAfterRoot(od::document &document)
{
    return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

// A text of the answer as shown: every text read passes through here (or, when it is plain ASCII,
// holds nothing to leave out).
QString serviceText(std::string_view utf8)
{
    return withoutBidiControls(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

} // namespace

QString TextPool::text(std::string_view utf8)
{
    if (utf8 == std::string_view(m_lastKey.constData(), size_t(m_lastKey.size())))
        return m_lastText;
    const QByteArray key = QByteArray::fromRawData(utf8.data(), qsizetype(utf8.size()));
    auto found = m_texts.constFind(key);
    if (found == m_texts.constEnd())
        found = m_texts.insert(QByteArray(utf8.data(), qsizetype(utf8.size())), serviceText(utf8));
    m_lastKey = found.key();
    m_lastText = found.value();
    return m_lastText;
}

error_code keyOf(od::field &field, std::string_view &key)
{
    // The document has been checked as a whole: every key ends in an unescaped quote.
    const char *start = field.key().raw();
    const char *end = start;
    while (*end != '"' && *end != '\\')
        ++end;
    if (*end == '"') {
        key = std::string_view(start, size_t(end - start));
        return simdjson::SUCCESS;
    }
    return field.unescaped_key().get(key);
}

error_code readNumber(od::value &value, double &number)
{
    return value.get_double().get(number);
}

// Recursive: safe because every body is measured against kMaxJsonDepth before simdjson reads it.
error_code skipValue(od::value value)
{
    od::json_type type;
    if (const error_code error = value.type().get(type))
        return error;
    switch (type) {
    case od::json_type::array: {
        od::array array;
        if (const error_code error = value.get_array().get(array))
            return error;
        for (auto element : array) {
            od::value inner;
            if (const error_code error = element.get(inner))
                return error;
            if (const error_code error = skipValue(inner))
                return error;
        }
        return simdjson::SUCCESS;
    }
    case od::json_type::object: {
        od::object object;
        if (const error_code error = value.get_object().get(object))
            return error;
        // No key is listed: every field is skipped, and so checked.
        return forEachField(object, Fields({}), [](int, od::value) { return simdjson::SUCCESS; });
    }
    case od::json_type::number: {
        double number = 0;
        return readNumber(value, number);
    }
    case od::json_type::string: {
        std::string_view text;
        return value.get_string().get(text);
    }
    case od::json_type::boolean: {
        bool flag = false;
        return value.get_bool().get(flag);
    }
    case od::json_type::null: {
        bool isNull = false;
        if (const error_code error = value.is_null().get(isNull))
            return error;
        return isNull ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR;
    }
    }
    return simdjson::INCORRECT_TYPE;
}

Fields::Fields(std::span<const Key> keys) : m_keys(keys)
{
    Q_ASSERT(keys.size() <= size_t(kMaxKeys));
}

int Fields::slotOf(std::string_view key) const
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (key == m_keys[i].name)
            return int(i);
    }
    return -1;
}

error_code Fields::expect(int slot, od::value &value, od::json_type type)
{
    od::json_type actual;
    if (const error_code error = value.type().get(actual))
        return error;
    if (actual == type) {
        m_states[slot] = State::Read;
        return simdjson::SUCCESS;
    }
    m_states[slot] = State::WrongType;
    return skipValue(value);
}

error_code Fields::textOf(int slot, od::value &value, std::optional<std::string_view> &text)
{
    if (const error_code error = expect(slot, value, od::json_type::string); error || m_states[slot] != State::Read)
        return error;
    text = plainString(value);
    if (text)
        return simdjson::SUCCESS;
    std::string_view unescaped;
    const error_code error = value.get_string().get(unescaped);
    text = unescaped;
    return error;
}

error_code Fields::take(int slot, od::value value, QString &target, TextPool *pool)
{
    std::optional<std::string_view> text;
    const error_code error = textOf(slot, value, text);
    if (!error && text)
        target = pool ? pool->text(*text) : serviceText(*text);
    return error;
}

error_code Fields::take(int slot, od::value value, qint64 &target)
{
    if (const error_code error = expect(slot, value, od::json_type::number); error || m_states[slot] != State::Read)
        return error;
    double number = 0;
    if (const error_code error = readNumber(value, number))
        return error;
    // Whole numbers that a double holds exactly, as RecordReader::integer() takes them.
    if (number != std::floor(number) || std::abs(number) > 9007199254740992.0) {
        m_states[slot] = State::NotInteger;
        target = 0;
        return simdjson::SUCCESS;
    }
    target = static_cast<qint64>(number);
    return simdjson::SUCCESS;
}

error_code Fields::take(int slot, od::value value, bool &target)
{
    if (const error_code error = expect(slot, value, od::json_type::boolean); error || m_states[slot] != State::Read)
        return error;
    return value.get_bool().get(target);
}

QString Fields::problem() const
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        const QLatin1String name(m_keys[i].name);
        switch (m_states[i]) {
        case State::Missing:
            return QStringLiteral("\"%1\" is missing").arg(name);
        case State::WrongType:
            return QStringLiteral("\"%1\" is not a %2").arg(name, QLatin1String(typeName(m_keys[i].type)));
        case State::NotInteger:
            return QStringLiteral("\"%1\" is not an integer").arg(name);
        case State::Read:
            break;
        }
    }
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (!m_nested[i].isEmpty())
            return QStringLiteral("\"%1\" %2").arg(QLatin1String(m_keys[i].name), m_nested[i]);
    }
    return {};
}

namespace {

QString notJson(error_code error)
{
    return QStringLiteral("not JSON: ") + QLatin1String(simdjson::error_message(error));
}

// A scalar document's value, checked as skipValue() checks a value.
error_code checkScalar(od::document &document, od::json_type type)
{
    switch (type) {
    case od::json_type::number: {
        double number = 0;
        return document.get_double().get(number);
    }
    case od::json_type::string: {
        std::string_view text;
        return document.get_string().get(text);
    }
    case od::json_type::boolean: {
        bool flag = false;
        return document.get_bool().get(flag);
    }
    case od::json_type::null: {
        bool isNull = false;
        if (const error_code error = document.is_null().get(isNull))
            return error;
        return isNull ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR;
    }
    default:
        return simdjson::INCORRECT_TYPE;
    }
}

} // namespace

Document::Document(const QByteArray &body, Root kind) : m_kind(kind)
{
    if (!jsonNestedWithin(body)) {
        m_failure = QStringLiteral("not JSON: nested more than %1 levels deep").arg(kMaxJsonDepth);
        return;
    }
    const std::string_view text = withoutByteOrderMark(body);
    // simdjson reads past the end of its text, so it reads a copy with room after it.
    m_text = simdjson::padded_string(text);
    if (const error_code error = m_parser.iterate(m_text).get(m_document))
        m_failure = notJson(error);
}

std::optional<od::value> Document::root()
{
    if (!m_failure.isEmpty())
        return std::nullopt;
    od::json_type type;
    if (const error_code error = m_document.type().get(type)) {
        m_failure = notJson(error);
        return std::nullopt;
    }
    const bool container = type == od::json_type::object || type == od::json_type::array;
    const bool wanted =
        m_kind == Root::Any || type == (m_kind == Root::Object ? od::json_type::object : od::json_type::array);
    if (container && wanted) {
        od::value value;
        if (const error_code error = m_document.get_value().get(value)) {
            m_failure = notJson(error);
            return std::nullopt;
        }
        return value;
    }
    if (const error_code error = checkRoot(type))
        m_failure = notJson(error);
    else if (!nothingAfterRoot(m_document))
        m_failure = notJson(simdjson::TRAILING_CONTENT);
    else if (!wanted)
        m_failure =
            m_kind == Root::Object ? QStringLiteral("expected a JSON object") : QStringLiteral("expected a JSON array");
    return std::nullopt;
}

error_code Document::checkRoot(od::json_type type)
{
    if (type != od::json_type::object && type != od::json_type::array)
        return checkScalar(m_document, type);
    od::value value;
    if (const error_code error = m_document.get_value().get(value))
        return error;
    return skipValue(value);
}

QString Document::verdict(error_code error, const QString &problem)
{
    if (!m_failure.isEmpty())
        return m_failure;
    if (error)
        return notJson(error);
    if (!nothingAfterRoot(m_document))
        return notJson(simdjson::TRAILING_CONTENT);
    return problem;
}

bool isJson(const QByteArray &body)
{
    Document document(body, Root::Any);
    const std::optional<od::value> root = document.root();
    return document.verdict(root ? skipValue(*root) : simdjson::SUCCESS, {}).isEmpty();
}

} // namespace JsonStream
