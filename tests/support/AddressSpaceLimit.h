#pragma once
// Limits the address space of a test's child process to what it has mapped plus some room, as
// `ulimit -v` would for a whole program. For child processes only: the limit is never lifted.

#include <sys/resource.h>

#include <QByteArray>
#include <QFile>

namespace lumvik::testing {

// The address space this process has mapped, in bytes; 0 when it cannot be read.
inline rlim_t mappedBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    return 0;
}

// Limits the address space (soft and hard) to what is mapped now plus room; false when it cannot.
inline bool limitAddressSpace(rlim_t room) {
    const rlim_t mapped = mappedBytes();
    const rlimit limit{mapped + room, mapped + room};
    return mapped != 0 && setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace lumvik::testing
