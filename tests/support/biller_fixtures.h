#pragma once

#include "core/service_client.h"
#include "fake_service.h"
#include "test_support.h"
#include "toolkit/navigator.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// What the biller screens' tests share: a store with a token, a fake service, and a window
// with a navigator to push the screen on.
struct BillerScreenFixture {
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};
    QWidget root;
    Navigator *navigator = new Navigator(&root);

    explicit BillerScreenFixture(const QString &token = QStringLiteral("tok-123"), QSize size = {1000, 760},
                                 int transferTimeoutMs = 30000)
        : client(service.baseUrl(), transferTimeoutMs)
    {
        waitFor(SessionStore::setUserToken(token));
        root.resize(size);
        navigator->resize(size);
        root.show();
        if (!QTest::qWaitForWindowExposed(&root))
            qWarning("the test window was not shown");
    }

    void resize(QSize size)
    {
        root.resize(size);
        navigator->resize(size);
    }

    template <typename Screen>
    Screen *top() const
    {
        return qobject_cast<Screen *>(navigator->top());
    }

    // Counts only the calls to `path`: the main screens' frame makes calls of its own.
    bool waitForCalls(const QString &path, int count)
    {
        return QTest::qWaitFor([&] { return service.requestsTo(path).size() >= count; });
    }
};

inline QByteArray jsonBody(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}
inline QByteArray jsonBody(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

inline QJsonObject profileEntry(qint64 id, const QString &name, const QString &due, const QString &logo = "no_media",
                                const QString &account = "", const QString &category = "Utilities")
{
    return {{"biller_id", id},
            {"biller_name", name},
            {"biller_logo_url", logo},
            {"biller_category", category},
            {"next_due", due},
            {"billing_account_number", account},
            {"due_date_set", due != "Not Set"}};
}

inline QJsonObject catalogueBiller(const QString &id, const QString &name, const QString &logo = "no_media")
{
    return {{"biller_name", name}, {"biller_id", id}, {"logo_url", logo}};
}

inline QJsonObject category(const QString &id, const QString &name, const QJsonArray &billers)
{
    return {{"category_name", name}, {"category_id", id}, {"category_billers", billers}};
}

// A plain PNG, served as a logo: a few hundred bytes, though decoded it takes width x height x 4.
inline QByteArray pngBytes(QColor colour = Qt::darkCyan, QSize size = QSize(8, 4))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
