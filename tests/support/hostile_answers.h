#pragma once

#include "core/network_transport.h"
#include "core/service_client.h"
#include "core/session_store.h"
#include "fake_service.h"
#include "screen_harness.h"
#include "toolkit/fetch_area.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMetaType>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTest>

#include <optional>

// What a broken or hostile service answers in place of a call's sound answer.
enum class Hostile {
    NotJson,     // 200 with an HTML error page
    WrongShape,  // 200 with JSON of the other kind (an object for a list, a list for an object)
    NullTexts,   // 200 with the sound answer, every text in it turned into null
    Huge,        // 200 with a 10 MB JSON object holding none of the expected keys
    CutShort,    // 200, the headers, half the body, then the connection closed
    Silent,      // the request is read and never answered (the client's time-out ends it)
    ServerError, // 500 with the sound answer as its body
    Redirect,    // 307 to another address, with the sound answer as its body: never followed
};
Q_DECLARE_METATYPE(Hostile)

// The transfer time-out the robustness tests give their clients, so a silent service costs little.
// It ends a transfer that has gone this long without a byte, so it must outlast the pauses of a busy
// machine in the middle of a 10 MB body: at 300 ms such a body was now and then cut off as silent.
inline constexpr int hostileTimeoutMs = 1000;

namespace hostile_detail {
inline QJsonValue withNullTexts(const QJsonValue &value)
{
    if (value.isString())
        return QJsonValue(QJsonValue::Null);
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &element : value.toArray())
            out.append(withNullTexts(element));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            out.insert(it.key(), withNullTexts(it.value()));
        return out;
    }
    return value;
}

inline QByteArray compact(const QJsonDocument &document)
{
    return document.toJson(QJsonDocument::Compact);
}
} // namespace hostile_detail

// The hostile answer of kind `kind` to a call whose sound 200 answer is `sound` (a JSON object or
// array).
inline FakeService::Response hostileAnswer(Hostile kind, const QByteArray &sound)
{
    using namespace hostile_detail;
    const QJsonDocument document = QJsonDocument::fromJson(sound);
    FakeService::Response response{200, {}, "application/json"};
    switch (kind) {
    case Hostile::NotJson:
        response.body = "<html><body><h1>502 Bad Gateway</h1></body></html>";
        response.contentType = "text/html";
        break;
    case Hostile::WrongShape:
        response.body = document.isArray() ? compact(QJsonDocument(QJsonObject{{"results", document.array()}}))
                                           : compact(QJsonDocument(QJsonArray{document.object()}));
        break;
    case Hostile::NullTexts:
        response.body = document.isArray() ? compact(QJsonDocument(withNullTexts(document.array()).toArray()))
                                           : compact(QJsonDocument(withNullTexts(document.object()).toObject()));
        break;
    case Hostile::Huge:
        response.body = "{\"padding\":\"" + QByteArray(10 * 1024 * 1024, 'x') + "\"}";
        break;
    case Hostile::CutShort:
        response.body = sound;
        response.delivery = FakeService::Delivery::CutShort;
        response.cutAfter = sound.size() / 2;
        break;
    case Hostile::Silent:
        response.delivery = FakeService::Delivery::Never;
        break;
    case Hostile::ServerError:
        response.status = 500;
        response.body = sound;
        break;
    case Hostile::Redirect:
        response.status = 307;
        response.body = sound;
        response.headers = {{"Location", "http://127.0.0.1:9/elsewhere/"}};
        break;
    }
    return response;
}

// One data row per hostile answer, in a column named "kind".
inline void addHostileRows()
{
    QTest::addColumn<Hostile>("kind");
    QTest::newRow("not JSON") << Hostile::NotJson;
    QTest::newRow("wrong shape") << Hostile::WrongShape;
    QTest::newRow("null texts") << Hostile::NullTexts;
    QTest::newRow("10 MB body") << Hostile::Huge;
    QTest::newRow("closed mid-answer") << Hostile::CutShort;
    QTest::newRow("never answers") << Hostile::Silent;
    QTest::newRow("status 500") << Hostile::ServerError;
    QTest::newRow("redirect") << Hostile::Redirect;
}

// The words a fetch area gives for what went wrong with a hostile answer.
inline QString failureWordsFor(Hostile kind)
{
    switch (kind) {
    case Hostile::CutShort:
    case Hostile::Silent:
        return QStringLiteral("Can't reach Orvotally. Check your connection and try again.");
    case Hostile::ServerError:
        return QStringLiteral("The service answered with an error (500). Try again later.");
    default:
        return QStringLiteral("The service's answer could not be read. Try again later.");
    }
}

// A fetch shown in a FetchArea, answered with a hostile answer to `path`: the screen's failure
// text, the words for what went wrong, and a "Try again" that asks `service` once more.
inline void checkFetchFailure(FetchArea *area, Hostile kind, const QString &failureText, FakeService &service,
                              const QString &path)
{
    QVERIFY(area);
    QTRY_VERIFY_WITH_TIMEOUT(area->showing() != FetchArea::Showing::Pending, 5000);
    QCOMPARE(area->showing(), FetchArea::Showing::Failure);
    QCOMPARE(area->failureText()->text(), failureText);
    QCOMPARE(area->failureReason()->text(), failureWordsFor(kind));
    QVERIFY(area->retryButton()->isVisibleTo(area));
    const qsizetype asked = service.requestsTo(path).size();
    area->retryButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(service.requestsTo(path).size() == asked + 1, 5000);
}

// Texts from the service that are markup. Shown as plain text they read literally; read as rich
// text they would draw fake content, or (3,000 nested tags) crash or freeze the label.
inline void addMarkupRows()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup") << QStringLiteral("<b>Bold</b> <a href=\"https://evil.test\">Pay here</a><img src=\"x\">");
    QTest::newRow("3,000 nested tags") << QStringLiteral("<i>").repeated(3000) + QStringLiteral("Deep")
                                              + QStringLiteral("</i>").repeated(3000);
}

// Some label under `root` shows the start of `text`, and every label showing markup shows it as
// plain text.
inline bool showsMarkupLiterally(QWidget *root, const QString &text)
{
    bool shown = false;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->text().contains(QLatin1Char('<')))
            continue;
        if (label->textFormat() != Qt::PlainText) {
            qWarning() << "label" << label->objectName() << "reads its text as markup";
            return false;
        }
        shown = shown || label->text().startsWith(text.left(8));
    }
    return shown;
}

// Every value the store keeps, to show that a hostile answer lost or changed none of them.
struct StoredValues {
    std::optional<QString> token;
    std::optional<QString> email;
    std::optional<bool> registered;
    std::optional<bool> emailVerified;
    std::optional<int> numberOfBillers;

    static StoredValues now()
    {
        return {SessionStore::getUserToken(), SessionStore::getUserEmail(), SessionStore::getUserRegistered(),
                SessionStore::getUserEmailVerified(), SessionStore::getNumberOfBillers()};
    }
    bool operator==(const StoredValues &) const = default;
};

// A store holding a value for each key, so that a loss shows.
inline void storeEveryValue(const QString &token = QStringLiteral("tok-keep"))
{
    SessionStore::setUserEmail(QStringLiteral("kept@orvo.test"));
    SessionStore::setUserRegistered();
    SessionStore::setUserEmailVerified();
    SessionStore::setNumberOfBillers(4);
    if (!token.isEmpty())
        SessionStore::setUserToken(token);
}

// Notes each reply the client has finished with (answered, broken or timed out), by path, so an
// action with nothing on screen to wait for can be waited for all the same.
class ReplyWatch : public QObject {
public:
    explicit ReplyWatch(ServiceClient *client)
    {
        connect(client->transport()->manager(), &QNetworkAccessManager::finished, this,
                [this](QNetworkReply *reply) { m_paths << reply->url().path(); });
    }
    // Waits for `count` replies to `path`, then lets the screen handle them: the listeners of a
    // reply run one after the other from the event loop, each possibly slow (a 10 MB body), so
    // the queue is drained round by round rather than for a fixed time.
    bool waitFor(const QString &path, int count = 1, int timeoutMs = 5000)
    {
        const bool finished = QTest::qWaitFor([&] { return m_paths.count(path) >= count; }, timeoutMs);
        for (int round = 0; round < 10; ++round)
            QCoreApplication::processEvents();
        QTest::qWait(50);
        return finished;
    }

private:
    QStringList m_paths;
};

// A screen harness for hostile answers: the short transfer time-out, a store with every value
// (and `token`; an empty store when `fill` is false), a snapshot of it, and a watch on the replies.
struct HostileScreenHarness : ScreenHarness {
    ReplyWatch watch{client};
    StoredValues before;

    explicit HostileScreenHarness(const QString &token = QStringLiteral("tok-keep"), bool fill = true)
        : ScreenHarness(hostileTimeoutMs)
    {
        if (fill)
            storeEveryValue(token);
        before = StoredValues::now();
    }
    bool storeKept() const { return StoredValues::now() == before; }
};
