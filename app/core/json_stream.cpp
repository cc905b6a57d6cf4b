#include "core/json_stream.h"

#include "core/reply_body.h"
#include "core/service_text.h"

#include <QLoggingCategory>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace JsonStream {

namespace {

Q_LOGGING_CATEGORY(lcJsonStream, "orvotally.json", QtInfoMsg)

std::atomic<int> treeReadCount{0};

// A UTF-8 byte order mark before the document, which Qt's reader has always let pass.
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

// The bytes allocated after the body's last one. (QByteArray::capacity() counts from where the
// allocation starts, which lies before the data once bytes were taken off the front.)
size_t roomAfter(const QByteArray &body)
{
    return size_t(const_cast<QByteArray &>(body).data_ptr().freeSpaceAtEnd());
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

QString TextArena::text(std::string_view utf8)
{
    const auto length = qsizetype(utf8.size());
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
    if (length == 0 || length > kLongest || !ascii)
        return serviceText(utf8);
    if (m_block.isNull() || m_used + length + 1 > kBlockUnits) {
        m_block = QString(kBlockUnits, Qt::Uninitialized);
        m_used = 0;
    }
    // A second owner of the block, which sees only its own text; nothing else is ever written
    // where a text lies, so the block's sharing is never broken while it is being filled.
    QStringPrivate slice = m_block.data_ptr();
    char16_t *begin = slice.data() + m_used;
    std::transform(utf8.begin(), utf8.end(), begin, [](char c) { return char16_t(uchar(c)); });
    begin[length] = u'\0'; // as every QString's text, followed by a null
    slice.setBegin(begin);
    slice.size = length;
    m_used += length + 1;
    return QString(std::move(slice));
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
    const std::string_view token = value.raw_json_token();
    if (const error_code error = value.get_double().get(number))
        return error;
    // A number too small for a double, which rounds to zero though one of its digits is not zero
    // (1e-400), is read as zero by simdjson and refused by Qt: Qt's words are the tree reader's.
    if (number == 0) {
        const std::string_view digits = token.substr(0, token.find_first_of("eE"));
        if (digits.find_first_of("123456789") != std::string_view::npos)
            return simdjson::NUMBER_ERROR;
    }
    return simdjson::SUCCESS;
}

// Recursive: safe because every body, and every run of a feed, is measured against kMaxJsonDepth
// before simdjson reads it.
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

error_code Fields::take(int slot, od::value value, QString &target, TextArena &arena)
{
    std::optional<std::string_view> text;
    const error_code error = textOf(slot, value, text);
    if (!error && text)
        target = arena.text(*text);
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

Document::Document(const QByteArray &body)
{
    static_assert(kBodyPadding >= qsizetype(simdjson::SIMDJSON_PADDING));
    const std::string_view text = withoutByteOrderMark(body);
    // A body collected by ReplyBody has the padding after it and is read where it lies; any other
    // is copied into a padded buffer first.
    const size_t room = roomAfter(body);
    if (room >= simdjson::SIMDJSON_PADDING) {
        m_view = simdjson::padded_string_view(text.data(), text.size(), text.size() + room);
    } else {
        m_copy = simdjson::padded_string(text);
        m_view = m_copy;
    }
    m_parsed = m_parser.iterate(m_view).get(m_document) == simdjson::SUCCESS;
}

std::optional<od::value> Document::root(Root kind)
{
    od::json_type type;
    if (!m_parsed || m_document.type().get(type) != simdjson::SUCCESS)
        return std::nullopt;
    if (type != (kind == Root::Object ? od::json_type::object : od::json_type::array))
        return std::nullopt;
    od::value value;
    if (m_document.get_value().get(value) != simdjson::SUCCESS)
        return std::nullopt;
    return value;
}

bool Document::finished()
{
    return nothingAfterRoot(m_document);
}

namespace {

// JSON's white space.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

enum class Match : unsigned char { Yes, No, NotYet };

// Whether `text` starts with `pattern`, where a space in the pattern stands for any white space
// (none included) and white space may come first; `length` is then how much of `text` it took.
Match matchStart(std::string_view text, std::string_view pattern, qsizetype &length)
{
    size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && isBlank(text[at]))
            ++at;
    };
    skipBlanks();
    for (const char c : pattern) {
        if (c == ' ') {
            skipBlanks();
            continue;
        }
        if (at == text.size())
            return Match::NotYet;
        if (text[at++] != c)
            return Match::No;
    }
    length = qsizetype(at);
    return Match::Yes;
}

// Where the white space that ends text[..., at) begins, not before `floor`.
qsizetype blanksBefore(std::string_view text, qsizetype at, qsizetype floor)
{
    while (at > floor && isBlank(text[size_t(at - 1)]))
        --at;
    return at;
}

// Where `pattern` starts when `text` ends with it (white space allowed as in matchStart, and
// after it), at or after `from`; -1 when it does not end so.
qsizetype closingStart(std::string_view text, std::string_view pattern, qsizetype from)
{
    qsizetype at = blanksBefore(text, qsizetype(text.size()), from);
    for (auto c = pattern.rbegin(); c != pattern.rend(); ++c) {
        if (*c == ' ')
            at = blanksBefore(text, at, from);
        else if (at == from || text[size_t(--at)] != *c)
            return -1;
    }
    return at;
}

// The first comma at or after `from` that stands between a closing brace and an opening one, with
// only white space between them, neither brace before `start`; -1 when there is none in `text`.
qsizetype separatorFrom(std::string_view text, qsizetype start, qsizetype from)
{
    for (size_t brace = size_t(from); (brace = text.find('{', brace)) != std::string_view::npos; ++brace) {
        const qsizetype comma = blanksBefore(text, qsizetype(brace), start) - 1;
        if (comma < start || text[size_t(comma)] != ',')
            continue;
        const qsizetype close = blanksBefore(text, comma, start) - 1;
        if (close >= start && text[size_t(close)] == '}')
            return comma;
    }
    return -1;
}

} // namespace

ListFeedBase::ListFeedBase(std::string_view opening, std::string_view closing, qsizetype runBytes)
    : m_opening(opening), m_closing(closing),
      // A run stands in brackets of its own, in place of the opening's: as deep as the answer
      // around it allows.
      m_runDepthLimit(
          kMaxJsonDepth + 1
          - int(std::count_if(opening.begin(), opening.end(), [](char c) { return c == '[' || c == '{'; }))),
      m_runBytes(std::max<qsizetype>(runBytes, 1))
{
}

ListFeedBase::~ListFeedBase() = default;

bool ListFeedBase::passOpening(QByteArrayView soFar)
{
    qsizetype length = 0;
    switch (matchStart(std::string_view(soFar.data(), size_t(soFar.size())), m_opening, length)) {
    case Match::Yes:
        m_next = length;
        m_scanFrom = length;
        return true;
    case Match::No:
        m_stopped = true;
        return false;
    case Match::NotYet:
        return false;
    }
    return false;
}

qsizetype ListFeedBase::nextSeparator(QByteArrayView soFar)
{
    const std::string_view text(soFar.data(), size_t(soFar.size()));
    const qsizetype comma = separatorFrom(text, m_next, std::max(m_scanFrom, m_next + m_runBytes));
    // Nothing is looked at twice while the body arrives.
    if (comma < 0)
        m_scanFrom = soFar.size();
    return comma;
}

void ListFeedBase::expectLike(QByteArrayView soFar, qsizetype end, qint64 announced)
{
    const std::string_view text(soFar.data(), size_t(end));
    qsizetype elements = 1;
    // Between a separator's comma and its opening brace lies only white space.
    for (qsizetype comma = separatorFrom(text, m_next, m_next); comma >= 0;
         comma = separatorFrom(text, m_next, qsizetype(text.find('{', size_t(comma))) + 1))
        ++elements;
    expect(qsizetype(double(elements) * double(announced) / double(end) * 1.02) + 16);
}

void ListFeedBase::runUpTo(QByteArrayView soFar, qsizetype end, Run &run) const
{
    run.length = size_t(end - m_next + 2);
    run.json.resize(run.length + simdjson::SIMDJSON_PADDING);
    run.json.front() = '[';
    std::copy(soFar.data() + m_next, soFar.data() + end, run.json.begin() + 1);
    run.json[run.length - 1] = ']';
    run.afterComma = m_afterComma;
}

void ListFeedBase::cutRun(QByteArrayView soFar, qsizetype comma, qint64 announced, Run &run)
{
    // Room for the whole list, at the density of its first run, made on this thread: the list's
    // memory then comes from the same allocator as the rest of the screen's.
    if (!m_afterComma && announced > 0)
        expectLike(soFar, comma, announced);
    runUpTo(soFar, comma, run);
    m_next = comma + 1;
    m_scanFrom = m_next;
    m_afterComma = true;
}

void ListFeedBase::feed(QByteArrayView soFar, qint64 announced)
{
    if (m_stopped || (m_next < 0 && !passOpening(soFar)))
        return;
    // While the pool's thread is behind, the runs wait in the body rather than in copies.
    while (!m_stopped && postedRuns() < kRunsAhead) {
        const qsizetype comma = nextSeparator(soFar);
        if (comma < 0)
            return;
        Run run;
        cutRun(soFar, comma, announced, run);
        post(std::move(run));
    }
}

bool ListFeedBase::finish(QByteArrayView body)
{
    waitForRuns();
    // The pool's thread is done with the list: what is left is read here, one run after another.
    if (m_stopped || (m_next < 0 && !passOpening(body)))
        return false;
    Run run;
    for (qsizetype comma = nextSeparator(body); comma >= 0; comma = nextSeparator(body)) {
        cutRun(body, comma, body.size(), run);
        if (!read(run))
            return false;
    }
    const qsizetype end = closingStart(std::string_view(body.data(), size_t(body.size())), m_closing, m_next);
    if (end < 0)
        return false;
    runUpTo(body, end, run);
    return read(run);
}

qsizetype ListFeedBase::postedRuns()
{
    const std::lock_guard lock(m_lock);
    return qsizetype(m_posted.size());
}

void ListFeedBase::post(Run run)
{
    {
        const std::lock_guard lock(m_lock);
        m_posted.push_back(std::move(run));
        if (m_reading)
            return;
        m_reading = true;
    }
    QThreadPool::globalInstance()->start([this] { readPosted(); });
}

void ListFeedBase::readPosted()
{
    std::unique_lock lock(m_lock);
    while (!m_posted.empty()) {
        const Run run = std::move(m_posted.front());
        m_posted.pop_front();
        lock.unlock();
        if (!m_stopped && !read(run))
            m_stopped = true;
        lock.lock();
    }
    m_reading = false;
    m_idle.notify_all();
}

void ListFeedBase::waitForRuns()
{
    std::unique_lock lock(m_lock);
    m_idle.wait(lock, [this] { return !m_reading; });
}

void ListFeedBase::stopAndWait()
{
    m_stopped = true;
    waitForRuns();
}

bool ListFeedBase::read(const Run &run)
{
    if (!jsonNestedWithin(QByteArrayView(run.json.data(), qsizetype(run.length)), m_runDepthLimit))
        return false;
    const simdjson::padded_string_view view(run.json.data(), run.length, run.json.size());
    od::document document;
    od::array array;
    if (m_parser.iterate(view).get(document) || document.get_array().get(array))
        return false;
    const qsizetype before = elementsRead();
    QString problem;
    if (readRun(array, problem) || !problem.isEmpty())
        return false;
    // A run after a comma that holds no element stands for a comma before the closing bracket.
    if (!nothingAfterRoot(document) || (run.afterComma && elementsRead() == before))
        return false;
    m_elementsSoFar = elementsRead();
    return true;
}

void noteTreeRead(error_code reason)
{
    ++treeReadCount;
    qCDebug(lcJsonStream) << "answer read through the JSON tree:" << simdjson::error_message(reason);
}

int treeReads()
{
    return treeReadCount;
}

} // namespace JsonStream
