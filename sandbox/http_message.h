#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace sandbox {

// One parsed HTTP/1.1 request. Header names are kept lower-cased; the target is kept raw
// (still percent-encoded) so that routing can split it into segments before decoding.
struct HttpRequest {
    QByteArray method;
    QByteArray rawPath;
    QByteArray rawQuery;
    bool hasQuery = false;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray &lowerName) const
    {
        for (const auto &h : headers) {
            if (h.first == lowerName)
                return h.second;
        }
        return {};
    }
    bool hasHeader(const QByteArray &lowerName) const
    {
        for (const auto &h : headers) {
            if (h.first == lowerName)
                return true;
        }
        return false;
    }
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> extraHeaders;
};

QByteArray reasonPhrase(int status);

} // namespace sandbox
