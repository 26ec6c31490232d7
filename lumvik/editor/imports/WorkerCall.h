#pragma once
// Runs a piece of work on a worker thread of the program's job pool and hands its result to a
// callback on the GUI thread, unless the context object is gone by then. Called on the GUI thread.

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/foundation/PooledJob.h"
#include "platform/foundation/QueuedCall.h"

namespace lumvik {

template <typename Result>
void runOnWorker(QObject* context, std::function<Result()> work,
                 std::function<void(const Result&)> then) {
    QPointer<QObject> guard(context);
    platform::foundation::startPooled([guard, work = std::move(work), then = std::move(then)] {
        Result result = work();
        platform::foundation::postCall(QCoreApplication::instance(),
                                       [guard, then, result = std::move(result)] {
                                           if (guard) then(result);
                                       });
    });
}

}  // namespace lumvik
