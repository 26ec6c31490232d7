#pragma once
// Whether the web engine can start in this process. It reserves far more address space than it
// uses, as soon as its first page is made; under an address-space limit (`ulimit -v`) that
// reservation fails and the engine ends the whole process, with no way to catch it. Any thread.

#include <QString>

namespace platform::foundation {

// True unless the process's address space is limited below what the engine reserves; then false,
// with a translated reason in *reason (when given).
bool webEngineCanStart(QString* reason = nullptr);

}  // namespace platform::foundation
