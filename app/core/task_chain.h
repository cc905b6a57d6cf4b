#pragma once

#include "core/async_result.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

using TaskStep = std::function<Task<Unit>()>;

namespace detail {
inline void runStepsFrom(QObject *context, std::shared_ptr<const std::vector<TaskStep>> steps, size_t index,
                         std::function<void()> then)
{
    if (index == steps->size()) {
        if (then)
            then();
        return;
    }
    (*steps)[index]().onFinished(context, [context, steps, index, then](const AsyncResult<Unit> &) {
        runStepsFrom(context, steps, index + 1, then);
    });
}
} // namespace detail

// Runs the steps one after the other, each started once the one before it has finished (store
// writes that must land in a fixed order), then calls `then`. Everything is bound to `context`:
// if it is destroyed midway, the remaining steps and `then` are dropped. A failed step does not
// stop the chain: a store write that could not reach the disk has still changed the value the
// rest of the run reads.
inline void runInOrder(QObject *context, std::vector<TaskStep> steps, std::function<void()> then)
{
    detail::runStepsFrom(context, std::make_shared<const std::vector<TaskStep>>(std::move(steps)), 0, std::move(then));
}
