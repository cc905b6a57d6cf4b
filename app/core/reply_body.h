#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QNetworkReply;

// Bytes after a body that a reader may look at (simdjson's SIMDJSON_PADDING): every body the
// transport hands back has that room after it, zeroed.
inline constexpr qsizetype kBodyPadding = 64;

// A reply's body, read as it arrives into one buffer. Qt would otherwise keep every piece until
// the reply finishes, and then copy them all into one more buffer: for an answer of many
// megabytes both cost time after the last byte, when the user is waiting for the screen.
//
// The buffer keeps room after the body for the JSON reader's padding (JsonStream reads a body
// with that room where it lies), and takes the announced length in one allocation. An answer
// announced, or arriving, past its limit is cut off at once: a runaway or hostile reply costs
// bounded memory.
class ReplyBody {
public:
    // Bytes after the body that a reader may look at; they are zero.
    static constexpr qsizetype kPadding = kBodyPadding;

    // Follows `reply` from now on; the reply must not have delivered any of its body yet.
    static std::shared_ptr<ReplyBody> collect(QNetworkReply *reply, qint64 limit);

    // Why the client gave up on the reply (it grew past its limit); empty while it has not.
    const QString &refusal() const { return m_refusal; }

    // The whole body, once the reply has finished.
    QByteArray take(QNetworkReply *reply);

private:
    explicit ReplyBody(qint64 limit) : m_limit(limit) {}

    void expect(QNetworkReply *reply);
    void readFrom(QNetworkReply *reply);
    void refuse(QNetworkReply *reply);

    qint64 m_limit;
    QByteArray m_body;
    QString m_refusal;
};
