/*
 * Gathers a network reply's body into one buffer while it arrives, within a byte limit. Signals
 * drive expect(), which sizes the buffer from the announced length, and readFrom(), which appends;
 * either may refuse the reply. take() then drains the remainder and hands the buffer over.
 */
#include "core/reply_body.h"

#include <QNetworkReply>

#include <algorithm>
#include <cstring>
#include <utility>

std::shared_ptr<ReplyBody> ReplyBody::collect(QNetworkReply *reply, qint64 limit)
{
    std::shared_ptr<ReplyBody> body(new ReplyBody(limit));
    // The connections hold shared ownership, so the body stays alive while they exist, even if the
    // caller drops its pointer.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, body] { body->expect(reply); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body] { body->readFrom(reply); });
    return body;
}

void ReplyBody::expect(QNetworkReply *reply)
{
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (!announced.isValid())
        return;
    const qint64 length = announced.toLongLong();
    if (length > m_limit)
        refuse(reply);
    else if (length > 0 && m_body.isEmpty())
        m_body.reserve(qsizetype(length) + kPadding);
}

void ReplyBody::readFrom(QNetworkReply *reply)
{
    if (!m_refusal.isEmpty())
        return;
    const qint64 available = reply->bytesAvailable();
    if (available <= 0)
        return;
    const qint64 size = m_body.size() + available;
    // Checked before copying, so the buffer never holds more than the limit.
    if (size > m_limit) {
        refuse(reply);
        return;
    }
    // An answer without a length (or longer than announced) grows the buffer by doubling.
    if (m_body.capacity() < size + kPadding)
        m_body.reserve(std::max(qsizetype(size) + kPadding, m_body.capacity() * 2));
    const qsizetype start = m_body.size();
    m_body.resize(qsizetype(size));
    const qint64 read = reply->read(m_body.data() + start, available);
    // Cuts the buffer to what was really read: 1000 bytes plus 300 of 500 available leaves 1300,
    // and an error (-1) leaves 1000.
    m_body.resize(start + qsizetype(std::max<qint64>(read, 0)));
}

void ReplyBody::refuse(QNetworkReply *reply)
{
    // The reason is stored before abort(), which emits finished() at once, so handlers already see
    // it.
    if (m_refusal.isEmpty())
        m_refusal = QStringLiteral("The answer is larger than %1 bytes").arg(m_limit);
    m_body = QByteArray();
    reply->abort();
}

QByteArray ReplyBody::take(QNetworkReply *reply)
{
    readFrom(reply);
    // The padding is zeroed, though the reader does not depend on what it holds.
    const qsizetype size = m_body.size();
    m_body.resize(size + kPadding, '\0');
    m_body.resize(size);
    return std::exchange(m_body, QByteArray());
}
