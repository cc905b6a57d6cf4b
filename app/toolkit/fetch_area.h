#pragma once

#include "core/async_result.h"
#include "core/failure_words.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <type_traits>

class QLabel;
class QPushButton;
class QStackedLayout;

// Shows a fetch's three states in one place: a spinner while it is under way; when it failed,
// the screen's failure text, the words for what went wrong and a "Try again" button that starts
// the fetch again; and the content built from its value when it is done.
class FetchArea : public QWidget {
    Q_OBJECT
public:
    enum class SpinnerPlace { Centre, Top };

    explicit FetchArea(const QString &failureText, SpinnerPlace place = SpinnerPlace::Centre,
                       QWidget *parent = nullptr);

    void showPending();
    // `reason` is said under the screen's failure text (or alone when the screen has none).
    void showFailure(const QString &reason = FailureWords::unreadable());
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    // What "Try again" does; it shows only while there is something to do.
    void setRetry(std::function<void()> retry);

    QLabel *failureText() const { return m_failureText; }
    QLabel *failureReason() const { return m_failureReason; }
    QPushButton *retryButton() const { return m_retryButton; }

    enum class Showing { Pending, Failure, Content };
    Showing showing() const;

    // Follows the fetch that `fetch()` starts (`fetch` may also be a task, which cannot be
    // started again): pending now, then the failure or build(value); "Try again" calls fetch()
    // once more. An answer that comes after this area is gone is dropped.
    template <typename Fetch, typename Build>
    void follow(Fetch fetch, Build build)
    {
        if constexpr (std::is_invocable_v<Fetch>) {
            setRetry([this, fetch, build] { follow(fetch, build); });
            watch(fetch(), build);
        } else {
            setRetry({});
            watch(fetch, build);
        }
    }

private:
    template <typename T, typename Build>
    void watch(const Task<T> &task, Build build)
    {
        showPending();
        task.onFinished(this, [this, build](const AsyncResult<T> &result) {
            if (result.isDone())
                setContent(build(result.value()));
            else
                showFailure(FailureWords::of(result.error()));
        });
    }

    QStackedLayout *m_stack;
    QWidget *m_pending;
    QWidget *m_failure;
    QLabel *m_failureText;
    QLabel *m_failureReason;
    QPushButton *m_retryButton;
    std::function<void()> m_retry;
    QPointer<QWidget> m_content;
};
