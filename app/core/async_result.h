#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Stands in for "nothing" where a task only reports that it finished (a store write, say).
struct Unit {};

// The outcome of an asynchronous operation at one moment: still under way, done with a value,
// or failed with an error text.
template <typename T>
class AsyncResult {
public:
    enum class State { Pending, Done, Failed };

    AsyncResult() = default;
    static AsyncResult done(T value)
    {
        AsyncResult r;
        r.m_state = State::Done;
        r.m_value = std::move(value);
        return r;
    }
    static AsyncResult failed(QString error)
    {
        AsyncResult r;
        r.m_state = State::Failed;
        r.m_error = std::move(error);
        return r;
    }

    State state() const { return m_state; }
    bool isPending() const { return m_state == State::Pending; }
    bool isDone() const { return m_state == State::Done; }
    bool isFailed() const { return m_state == State::Failed; }
    const T &value() const { return *m_value; }
    const QString &error() const { return m_error; }

private:
    State m_state = State::Pending;
    std::optional<T> m_value;
    QString m_error;
};

// A handle on an operation under way. Listeners are bound to a context object: if the context is
// destroyed before the operation ends, its listener is dropped and never touches freed memory.
// Everything runs on the UI thread, and listeners are always called from the event loop, never
// from inside onFinished itself, so a caller never sees its own code re-entered.
template <typename T>
class Task {
    struct Shared {
        AsyncResult<T> result;
        std::vector<std::pair<QPointer<QObject>, std::function<void(const AsyncResult<T> &)>>> listeners;
    };

public:
    using Listener = std::function<void(const AsyncResult<T> &)>;

    Task() : m_shared(std::make_shared<Shared>()) {}

    static Task resolved(T value)
    {
        Task t;
        t.finish(AsyncResult<T>::done(std::move(value)));
        return t;
    }
    static Task rejected(QString error)
    {
        Task t;
        t.finish(AsyncResult<T>::failed(std::move(error)));
        return t;
    }

    const AsyncResult<T> &result() const { return m_shared->result; }
    bool isFinished() const { return !m_shared->result.isPending(); }

    void onFinished(QObject *context, Listener listener) const
    {
        if (!isFinished()) {
            m_shared->listeners.emplace_back(QPointer<QObject>(context), std::move(listener));
            return;
        }
        auto shared = m_shared;
        QMetaObject::invokeMethod(
            context, [shared, listener = std::move(listener)] { listener(shared->result); }, Qt::QueuedConnection);
    }

    // Completes the task; later calls are ignored. Listeners run from the event loop.
    void finish(AsyncResult<T> outcome) const
    {
        if (isFinished() || outcome.isPending())
            return;
        m_shared->result = std::move(outcome);
        auto listeners = std::exchange(m_shared->listeners, {});
        for (auto &[context, listener] : listeners) {
            if (!context)
                continue;
            auto shared = m_shared;
            QMetaObject::invokeMethod(
                context.data(), [shared, listener = std::move(listener)] { listener(shared->result); },
                Qt::QueuedConnection);
        }
    }
    void succeed(T value) const { finish(AsyncResult<T>::done(std::move(value))); }
    void fail(QString error) const { finish(AsyncResult<T>::failed(std::move(error))); }

    // A task that finishes with f applied to this task's value; a failure passes through.
    template <typename F>
    auto map(QObject *context, F f) const -> Task<std::invoke_result_t<F, const T &>>
    {
        using U = std::invoke_result_t<F, const T &>;
        Task<U> next;
        onFinished(context, [next, f = std::move(f)](const AsyncResult<T> &r) {
            if (r.isDone())
                next.succeed(f(r.value()));
            else
                next.fail(r.error());
        });
        return next;
    }

private:
    std::shared_ptr<Shared> m_shared;
};
