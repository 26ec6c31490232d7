/*
 * Ties each delayed call to the application object, so none runs after it is gone.
 */
#include "lumvik/shell/Scheduler.h"

#include <QCoreApplication>
#include <QTimer>

namespace lumvik {

Scheduler eventLoopScheduler() {
    return [](int milliseconds, std::function<void()> call) {
        QTimer::singleShot(milliseconds, QCoreApplication::instance(), std::move(call));
    };
}

}  // namespace lumvik
