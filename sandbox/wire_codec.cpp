/*
 * Turns raw request bytes into checked text in two steps: escapes are undone on the bytes, then
 * the result is decoded as UTF-8, and a failure in either step yields no value. parseForm runs
 * both steps on the name and value of each non-empty pair and stops at the first failure. The
 * functions share no state.
 */
#include "wire_codec.h"

#include <QStringDecoder>

namespace sandbox {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<QByteArray> percentDecode(const QByteArray &in, bool plusIsSpace)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c == '%') {
            // Both digits must lie inside the input: with i = 0, "%41" (size 3) passes and "%4"
            // (size 2) is refused.
            if (i + 2 >= in.size())
                return std::nullopt;
            const int hi = hexValue(in.at(i + 1));
            const int lo = hexValue(in.at(i + 2));
            if (hi < 0 || lo < 0)
                return std::nullopt;
            // For "%2B", hi is 2 and lo is 11, giving 43: a '+' that stays a plus, because decoded
            // bytes are not examined again.
            out.append(char(hi * 16 + lo));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.append(' ');
        } else {
            out.append(c);
        }
    }
    return out;
}

std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    // QStringDecoder flags invalid sequences (including overlong forms and surrogates)
    // instead of silently substituting U+FFFD when asked to.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (text.contains(QChar(0)))
        return std::nullopt;
    // An empty field is an empty text, never a null one (which SQL would store as NULL).
    return text.isNull() ? QString(QLatin1String("")) : text;
}

FormError parseForm(const QByteArray &body, FormFields *out)
{
    out->clear();
    // Splitting comes before decoding, so "a=1%262" stays one field with the value "1&2".
    const QList<QByteArray> pairs = body.split('&');
    for (const QByteArray &pair : pairs) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        const QByteArray rawKey = eq < 0 ? pair : pair.left(eq);
        const QByteArray rawValue = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        const auto keyBytes = percentDecode(rawKey, true);
        const auto valueBytes = percentDecode(rawValue, true);
        if (!keyBytes || !valueBytes)
            return FormError::BadEncoding;
        const auto key = strictUtf8(*keyBytes);
        const auto value = strictUtf8(*valueBytes);
        if (!key || !value)
            return FormError::BadEncoding;
        // Names are compared decoded, so "a=1&%61=2" is a duplicate. Fields read before a refusal
        // stay in out.
        for (const auto &existing : std::as_const(*out)) {
            if (existing.first == *key)
                return FormError::DuplicateField;
        }
        out->append({*key, *value});
    }
    return FormError::None;
}

} // namespace sandbox
