#pragma once
// A call queued to the thread of a context object from any thread, the way every such call of ours
// from a worker is made: it runs in that thread's event loop, unless the context is gone by then.
//
// Qt hands a queued call over under its own lock, which lives in libQt6Core and is not seen by
// ThreadSanitizer; what the sender wrote into the call (its captures) would then look unordered
// with the receiver's reads whenever the receiving thread was already awake. In a sanitized build
// the call is carried by an object of ours, marked as handed over once it is whole and before Qt
// queues it (see PooledJob.h). Other builds queue it as QMetaObject::invokeMethod does.

#include <QObject>
#include <functional>

namespace platform::foundation {

// context must be alive when this is called; call is dropped unrun if it goes before its turn.
void postCall(QObject* context, std::function<void()> call);

}  // namespace platform::foundation
