#include "platform/foundation/WebEngineRoom.h"

#include <sys/resource.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdint>

namespace platform::foundation {

namespace {

// Room the engine needs beyond what the process has mapped: it starts and shows a page with
// some 41 GiB, not with 40; the rest is margin for the program's own threads and buffers.
constexpr uint64_t kWebEngineRoom = uint64_t{48} << 30;

// The address space this process has mapped, in bytes; 0 when it cannot be read.
uint64_t mappedBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toULongLong() * 1024;
    return 0;
}

}  // namespace

bool webEngineCanStart(QString* reason) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        uint64_t(limit.rlim_cur) >= mappedBytes() + kWebEngineRoom)
        return true;
    if (reason)
        *reason = QCoreApplication::translate(
            "WebEngine",
            "the web engine needs more address space than this program may use (ulimit -v)");
    return false;
}

}  // namespace platform::foundation
