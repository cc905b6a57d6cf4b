#pragma once

#include "async_result.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedLayout;
class Spinner;

// Shows a fetch's three states in one place: a spinner while it is under way, the screen's
// failure text when it failed, and the content built from its value when it is done.
class FetchArea : public QWidget {
    Q_OBJECT
public:
    enum class SpinnerPlace { Centre, Top };

    explicit FetchArea(const QString &failureText, SpinnerPlace place = SpinnerPlace::Centre, QWidget *parent = nullptr);

    void showPending();
    void showFailure();
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    enum class Showing { Pending, Failure, Content };
    Showing showing() const;

    // Follows `task`: pending now, then the failure text or build(value). An answer that comes
    // after this area is gone is dropped.
    template <typename T, typename Build>
    void follow(const Task<T> &task, Build build)
    {
        showPending();
        task.onFinished(this, [this, build](const AsyncResult<T> &result) {
            if (result.isDone())
                setContent(build(result.value()));
            else
                showFailure();
        });
    }

private:
    QStackedLayout *m_stack;
    QWidget *m_pending;
    QLabel *m_failure;
    QPointer<QWidget> m_content;
};
