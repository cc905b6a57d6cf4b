#pragma once

#include "http_message.h"
#include "wire_codec.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

namespace sandbox {

class JsonWriter;
class Rows;
class Store;

// One authenticated (or anonymous) call to an /orvo-api/ endpoint, after routing.
struct Call {
    const HttpRequest &request;
    FormFields form;
    qint64 userId = 0;  // 0 for the two endpoints that take no token
    qint64 pathId = -1; // the biller identifier segment, where the address has one
};

// The endpoints of the service. Answers are built from the database on every call; nothing
// is cached between requests.
class Api : public QObject {
    Q_OBJECT

public:
    Api(Store &store, bool autoVerify, QObject *parent = nullptr);

    void setBaseUrl(const QUrl &base) { m_base = base; }
    QUrl baseUrl() const { return m_base; }

    HttpResponse handle(const HttpRequest &request);

    // Clock of the payment and verification rules; tests move it.
    void setToday(const QDate &today) { m_today = today; }
    QDate today() const;

signals:
    // A registration asks for the address to be confirmed; the link is the e-mail's stand-in.
    void verificationLinkIssued(const QString &email, const QUrl &link);

private:
    using Handler = HttpResponse (Api::*)(Call &);
    struct Endpoint {
        QByteArray method;
        bool needsToken = true;
        bool takesId = false;
        bool allowUnverified = false;
        Handler handler = nullptr;
    };

    HttpResponse dispatchApi(const HttpRequest &request, const QList<QString> &segments);
    HttpResponse serveVerification(const HttpRequest &request, const QString &key);
    HttpResponse serveLogo(const HttpRequest &request, const QString &file);
    HttpResponse serveLinkPage(const HttpRequest &request);
    std::optional<qint64> authenticate(const HttpRequest &request, bool *verified);

    // accounts
    HttpResponse login(Call &call);
    HttpResponse verificationStatus(Call &call);
    HttpResponse registerUser(Call &call);
    HttpResponse profileDetails(Call &call);
    HttpResponse editProfile(Call &call);
    // billers
    HttpResponse catalogue(Call &call);
    HttpResponse addSingleBiller(Call &call);
    HttpResponse searchBiller(Call &call);
    HttpResponse billProfile(Call &call);
    HttpResponse deleteBiller(Call &call);
    HttpResponse billerPaymentDetails(Call &call);
    HttpResponse postBillerPaymentDetails(Call &call);
    HttpResponse billerCalendar(Call &call);
    // payments
    HttpResponse payViaCard(Call &call);
    HttpResponse payViaWallet(Call &call);
    HttpResponse linkToken(Call &call);
    HttpResponse walletBalance(Call &call);
    HttpResponse topUpWallet(Call &call);
    HttpResponse paymentHistory(Call &call);
    // inbox
    HttpResponse notifications(Call &call);
    HttpResponse messages(Call &call);
    HttpResponse inbox(Call &call, const char *kind, const char *listKey, const char *bodyKey, const char *readKey);

    // helpers shared by the endpoint files
    // The categories (all of them, or the one with categoryId >= 0) with the billers the user has
    // not added yet whose names hold filter (any case), as elements of an array being written.
    void writeCategories(JsonWriter &json, qint64 userId, qint64 categoryId, const QString &filter);
    std::optional<QString> recordCardPayment(Call &call, const char *method, qint64 cents, const QString &brand,
                                             const QString &lastFour);

    Store &m_store;
    bool m_autoVerify;
    QUrl m_base;
    QDate m_today;
    QHash<QString, Endpoint> m_endpoints;
    QHash<qint64, QByteArray> m_logoCache;
    // The size of the last answer of each long kind, so that the next one has room at once:
    // growing a 14 MB answer by doubling copied it several times over.
    QHash<const char *, qsizetype> m_answerBytes;
    // Bank-linking tokens handed out, oldest first; only these open the stand-in Link page.
    QList<QString> m_linkTokens;
};

// The addresses of billers' logos ("no_media" for a biller without one), for the billers of a
// long answer: UTF-8 made in one buffer rather than a QString for each.
class LogoUrls {
public:
    explicit LogoUrls(const Api &api);
    // Valid until the next call.
    QByteArrayView url(qint64 billerId, bool hasLogo);

private:
    QByteArray m_buffer; // the address's start, then the last biller's part
    qsizetype m_prefixSize;
};

// A text column of the current row as a JSON string. Text that is not valid UTF-8 (which only
// something else writing into the file can put there) is read as QSqlQuery reads it.
void writeText(JsonWriter &json, const Rows &rows, int column);

// Small builders for answers, shared by the endpoint files.
HttpResponse jsonAnswer(const QJsonObject &object, int status = 200);
HttpResponse jsonAnswer(const QJsonArray &array, int status = 200);
// An answer already written as JSON (JsonWriter).
HttpResponse jsonAnswer(QByteArray json, int status = 200);
HttpResponse errorAnswer(int status, const QString &message, QJsonObject extra = {});
// A small browser page; `bodyHtml` is inserted as it stands, so escape outside text first.
HttpResponse htmlPage(int status, const QString &bodyHtml);

// The named field, or nothing when the form lacks it.
std::optional<QString> formField(const Call &call, const char *name);

// Checks that every named field is present; the first missing one becomes a 400 answer.
std::optional<HttpResponse> requireFields(const Call &call, std::initializer_list<const char *> names,
                                          const QJsonObject &extra = {});

// A decimal identifier as the client writes it ("17"); anything else is malformed.
std::optional<qint64> parseId(const QString &text);

} // namespace sandbox
