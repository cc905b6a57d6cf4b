#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace sandbox {

// Strict decoders for what arrives on the wire. Each returns nothing when the input is
// malformed (a broken %-escape, bytes that are not UTF-8), so the caller can answer 400
// instead of guessing what the sender meant.

// Decodes %XX escapes. With plusIsSpace, '+' becomes a space (form bodies, not paths).
std::optional<QByteArray> percentDecode(const QByteArray &in, bool plusIsSpace);

// UTF-8 to QString; rejects invalid sequences, overlong forms and NUL characters.
std::optional<QString> strictUtf8(const QByteArray &bytes);

using FormFields = QList<QPair<QString, QString>>;

enum class FormError { None, BadEncoding, DuplicateField };

// Parses an application/x-www-form-urlencoded body. Empty pairs ("a=1&&b=2") are skipped;
// a field given twice is refused, because which value wins would be a guess.
FormError parseForm(const QByteArray &body, FormFields *out);

} // namespace sandbox
