#include "json_writer.h"

#include <QString>

#include <algorithm>
#include <charconv>

namespace sandbox {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// What must be escaped among ASCII characters; everything at or above 0x80 is UTF-8.
inline bool needsEscape(unsigned char c)
{
    return c < 0x20 || c == '"' || c == '\\';
}

// Writes the escape of an ASCII character that needsEscape() (at most six bytes).
char *writeEscapedAscii(char *out, unsigned char c)
{
    *out++ = '\\';
    switch (c) {
    case '"':
    case '\\':
        *out++ = char(c);
        break;
    case '\b':
        *out++ = 'b';
        break;
    case '\f':
        *out++ = 'f';
        break;
    case '\n':
        *out++ = 'n';
        break;
    case '\r':
        *out++ = 'r';
        break;
    case '\t':
        *out++ = 't';
        break;
    default:
        *out++ = 'u';
        *out++ = '0';
        *out++ = '0';
        *out++ = kHex[c >> 4];
        *out++ = kHex[c & 0xf];
    }
    return out;
}

} // namespace

void JsonWriter::grow(qsizetype needed)
{
    m_capacity = std::max(m_capacity * 2, m_size + std::max<qsizetype>(needed, 4096));
    m_out.resize(m_capacity);
    m_data = m_out.data();
}

namespace {

// Length of the valid UTF-8 sequence starting at p (a byte >= 0x80), or 0 when it is not one:
// overlong forms, surrogates and code points above U+10FFFF are not valid, and the two
// noncharacters U+FFFE and U+FFFF are refused with them.
qsizetype validSequence(const unsigned char *p, const unsigned char *end)
{
    const unsigned char c = p[0];
    auto continuation = [&](qsizetype i) { return p + i < end && (p[i] & 0xc0) == 0x80; };
    if (c >= 0xc2 && c <= 0xdf)
        return continuation(1) ? 2 : 0;
    if (c >= 0xe0 && c <= 0xef) {
        if (!continuation(1) || !continuation(2))
            return 0;
        if ((c == 0xe0 && p[1] < 0xa0) || (c == 0xed && p[1] >= 0xa0))
            return 0;
        if (c == 0xef && p[1] == 0xbf && p[2] >= 0xbe)
            return 0; // U+FFFE, U+FFFF: see utf8String()
        return 3;
    }
    if (c >= 0xf0 && c <= 0xf4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        if ((c == 0xf0 && p[1] < 0x90) || (c == 0xf4 && p[1] >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

} // namespace

void JsonWriter::open(char bracket)
{
    separate();
    put(bracket);
    m_needsComma = false;
}

void JsonWriter::close(char bracket)
{
    put(bracket);
    m_needsComma = true;
}

void JsonWriter::key(QLatin1StringView name)
{
    if (m_capacity - m_size < name.size() + 4)
        grow(name.size() + 4);
    char *out = m_data + m_size;
    if (m_needsComma)
        *out++ = ',';
    *out++ = '"';
    std::memcpy(out, name.data(), size_t(name.size()));
    out += name.size();
    *out++ = '"';
    *out++ = ':';
    m_size = out - m_data;
    m_needsComma = false;
}

void JsonWriter::string(QStringView text)
{
    separate();
    put('"');
    escapeUtf16(text);
    put('"');
}

void JsonWriter::escapeUtf16(QStringView text)
{
    // At most six bytes a UTF-16 unit (\u00xx, \udxxx); room for all of them is made once, so
    // the loop writes without checking.
    if (m_capacity - m_size < text.size() * 6)
        grow(text.size() * 6);
    char *out = m_data + m_size;
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p != end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            if (!needsEscape(static_cast<unsigned char>(u))) {
                *out++ = static_cast<char>(u);
                continue;
            }
            out = writeEscapedAscii(out, static_cast<unsigned char>(u));
        } else if (u < 0x800) {
            *out++ = char(0xc0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
            const char32_t cp = QChar::surrogateToUcs4(u, *p++);
            *out++ = char(0xf0 | (cp >> 18));
            *out++ = char(0x80 | ((cp >> 12) & 0x3f));
            *out++ = char(0x80 | ((cp >> 6) & 0x3f));
            *out++ = char(0x80 | (cp & 0x3f));
        } else if (QChar::isSurrogate(u)) {
            const char escaped[] = {'\\',         'u', kHex[u >> 12], kHex[(u >> 8) & 0xf], kHex[(u >> 4) & 0xf],
                                    kHex[u & 0xf]};
            std::memcpy(out, escaped, sizeof escaped);
            out += sizeof escaped;
        } else {
            *out++ = char(0xe0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
        }
    }
    m_size = out - m_data;
}

bool JsonWriter::utf8String(QByteArrayView text)
{
    // One pass, validating as it copies; a refused text is taken back whole, comma included.
    const qsizetype start = m_size;
    const bool neededComma = m_needsComma;
    separate();
    if (m_capacity - m_size < text.size() * 6 + 2) // every byte escaped as \u00xx, and the quotes
        grow(text.size() * 6 + 2);
    char *out = m_data + m_size;
    *out++ = '"';
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = p + text.size();
    while (p != end) {
        const unsigned char c = *p;
        if (c >= 0x80) {
            const qsizetype length = validSequence(p, end);
            if (length == 0) {
                m_size = start;
                m_needsComma = neededComma;
                return false;
            }
            std::memcpy(out, p, size_t(length));
            out += length;
            p += length;
            continue;
        }
        if (needsEscape(c))
            out = writeEscapedAscii(out, c);
        else
            *out++ = char(c);
        ++p;
    }
    *out++ = '"';
    m_size = out - m_data;
    return true;
}

void JsonWriter::ownUtf8String(QByteArrayView text)
{
    if (!utf8String(text))
        string(QString::fromUtf8(text));
}

void JsonWriter::number(qint64 value)
{
    separate();
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    put(digits, result.ptr - digits);
}

void JsonWriter::boolean(bool value)
{
    separate();
    if (value)
        put("true", 4);
    else
        put("false", 5);
}

void JsonWriter::null()
{
    separate();
    put("null", 4);
}

} // namespace sandbox
