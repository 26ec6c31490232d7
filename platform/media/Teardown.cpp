#include "platform/media/Teardown.h"

#include <QCoreApplication>
#include <QThreadPool>

#include "platform/foundation/PooledJob.h"

namespace platform::media {
namespace {

// Two threads: a teardown that waits long for its GPU work does not hold up the next one. No
// teardown waits for another. Made on first use and never deleted.
QThreadPool& teardownPool() {
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        made->setObjectName(QStringLiteral("lumvik teardowns"));
        made->setMaxThreadCount(2);
        // Every teardown runs, none is dropped: what it ends would otherwise outlive the process's
        // end with its threads still running.
        qAddPostRoutine([] { teardownPool().waitForDone(); });
        return made;
    }();
    return *pool;
}

}  // namespace

void tearDownAside(std::function<void()> teardown) {
    if (!teardown) return;
    if (!QCoreApplication::instance() || QCoreApplication::closingDown()) {
        teardown();
        return;
    }
    platform::foundation::startPooled(teardownPool(), std::move(teardown));
}

}  // namespace platform::media
