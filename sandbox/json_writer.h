#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringView>

#include <cstring>

namespace sandbox {

// Writes JSON straight into one growing buffer, for the answers that run to megabytes: building
// a QJsonObject tree for each row and serialising it afterwards cost most of their time.
//
// The output is byte for byte what QJsonDocument::toJson(Compact) writes for the same values,
// provided the caller gives an object's keys in sorted order (QJsonObject keeps them sorted):
// '"' and '\' escaped, \b \f \n \r \t, other control characters as \u00xx, everything else
// as UTF-8, and a lone surrogate, which UTF-8 cannot hold, as \uxxxx.
//
// Commas are placed by the writer; nesting is the caller's to get right.
class JsonWriter {
public:
    explicit JsonWriter(qsizetype expectedBytes = 4096) { grow(expectedBytes); }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // An object member's name; its value follows. Keys are the service's own ASCII names.
    void key(QLatin1StringView name);

    void string(QStringView text);
    // Text that is already UTF-8 (as SQLite keeps it). Text that is not valid UTF-8 (overlong,
    // a surrogate, cut short) is not written: the answer is false and the caller writes it with
    // string(), decoded the way its source decodes it. So is text holding U+FFFE or U+FFFF,
    // which SQLite decodes as U+FFFD: the answers keep what QSqlQuery read.
    [[nodiscard]] bool utf8String(QByteArrayView text);
    // For texts the sandbox itself wrote, which are valid UTF-8.
    void ownUtf8String(QByteArrayView text);
    void number(qint64 value);
    void boolean(bool value);
    void null();

    QByteArray take()
    {
        m_out.truncate(m_size);
        m_size = m_capacity = 0;
        m_data = nullptr;
        return std::move(m_out);
    }

private:
    void open(char bracket);
    void close(char bracket);
    void separate()
    {
        if (m_needsComma)
            put(',');
        m_needsComma = true;
    }
    void escapeUtf16(QStringView text);

    // The buffer is written through a plain pointer: QByteArray::append's checks on every
    // small piece were a tenth of the time of a large answer.
    void grow(qsizetype needed);
    void put(char c)
    {
        if (m_size == m_capacity)
            grow(1);
        m_data[m_size++] = c;
    }
    void put(const char *bytes, qsizetype n)
    {
        if (m_capacity - m_size < n)
            grow(n);
        std::memcpy(m_data + m_size, bytes, size_t(n));
        m_size += n;
    }

    QByteArray m_out; // sized to m_capacity; the first m_size bytes are written
    char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
    bool m_needsComma = false;
};

} // namespace sandbox
