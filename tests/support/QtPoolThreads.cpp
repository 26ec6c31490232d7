// Linked into a test binary that runs its tests once more as on a one-CPU machine: with
// LUMVIK_QT_POOL_THREADS=N in the environment, Qt's global pool (where Qt converts, scales and
// draws large images in parts) gets N threads before the test's main runs.

#include <QThreadPool>
#include <QtGlobal>

namespace {

const bool limited = [] {
    const int threads = qEnvironmentVariableIntValue("LUMVIK_QT_POOL_THREADS");
    if (threads > 0) QThreadPool::globalInstance()->setMaxThreadCount(threads);
    return threads > 0;
}();

}  // namespace
