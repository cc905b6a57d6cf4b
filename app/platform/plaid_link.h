#pragma once

#include <QJsonObject>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcPlaid)

// What bank linking is opened with: the link token from the service, and whether Link should
// leave its own loading state out (off: Link shows it).
struct LinkTokenConfiguration {
    QString token;
    bool noLoadingState = false;
};

// Bank linking through Plaid Link, an outside service. The screen sets its three handlers and
// opens Link with a configuration; Link then reports back through the handlers. Each handler is
// bound to a context object and is dropped, never called, once that object is gone.
class PlaidLink {
public:
    using SuccessHandler = std::function<void(const QString &publicToken, const QJsonObject &metadata)>;
    using EventHandler = std::function<void(const QString &eventName, const QJsonObject &metadata)>;
    using ExitHandler = std::function<void(const QJsonObject &error, const QJsonObject &metadata)>;

    virtual ~PlaidLink() = default;

    // Setting a handler replaces the one set before.
    void onSuccess(QObject *context, SuccessHandler handler);
    void onEvent(QObject *context, EventHandler handler);
    void onExit(QObject *context, ExitHandler handler);

    // Starts the linking flow over the application; returns once it has been started.
    virtual void open(const LinkTokenConfiguration &configuration) = 0;

    // The platform's Link, or the stand-in a test holds.
    static PlaidLink *instance();

    // Lets a test stand in for the platform's Link while it is held.
    class TestPlatform {
    public:
        explicit TestPlatform(PlaidLink *link);
        ~TestPlatform();
        TestPlatform(const TestPlatform &) = delete;
        TestPlatform &operator=(const TestPlatform &) = delete;
    };

protected:
    // The desktop's Link (BrowserPlaidLink), made on first use; defined beside it, so that this
    // base knows nothing of the platforms.
    static PlaidLink *platformLink();

    void reportSuccess(const QString &publicToken, const QJsonObject &metadata);
    void reportEvent(const QString &eventName, const QJsonObject &metadata);
    void reportExit(const QJsonObject &error, const QJsonObject &metadata);

private:
    template <typename Handler>
    struct Bound {
        QPointer<QObject> context;
        Handler handler;
        bool live() const { return context && handler; }
    };
    Bound<SuccessHandler> m_success;
    Bound<EventHandler> m_event;
    Bound<ExitHandler> m_exit;
};
