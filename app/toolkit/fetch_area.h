#pragma once

#include "core/async_result.h"
#include "core/failure_words.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <type_traits>

class Navigator;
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

    // For a main screen over a large answer: while the route that holds this area lies covered by
    // another main screen, its content is let go (and released() tells the screen to drop what it
    // kept of the answer); when the route shows again, the fetch starts again. Its own pages on top
    // (the history list over the overview) share the answer and let nothing go. Only a fetch that
    // can be started again (follow() with a function) is let go.
    void releaseWhileCovered();
    // For a screen whose figures change on pages opened from it (a bill profile after a biller is
    // edited or paid): each time its route shows again after a page covered it (Back), the fetch
    // starts again, so the screen never shows what was true before.
    void fetchAgainWhenUncovered() { m_fetchAgainWhenShown = true; }
    bool releasedWhileCovered() const { return m_releasedWhileCovered; }

signals:
    void released();

protected:
    void showEvent(QShowEvent *event) override;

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

    void watchNavigator();
    void followCovering();

    QStackedLayout *m_stack;
    QWidget *m_pending;
    QWidget *m_failure;
    QLabel *m_failureText;
    QLabel *m_failureReason;
    QPushButton *m_retryButton;
    std::function<void()> m_retry;
    QPointer<QWidget> m_content;
    QPointer<Navigator> m_navigator;
    bool m_releaseWhileCovered = false;
    bool m_releasedWhileCovered = false;
    bool m_fetchAgainWhenShown = false;
    bool m_shownBefore = false;
};
