#include "platform/foundation/QueuedCall.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace platform::foundation {

#if defined(__SANITIZE_THREAD__)
namespace {

// Made whole on the sender's thread, then moved to the context's thread and sent one event there:
// everything the receiver reads of it was written before the hand-over mark.
class Courier : public QObject {
  public:
    Courier(QObject* context, std::function<void()> call)
        : context_(context), call_(std::move(call)) {
        moveToThread(context->thread());
    }

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        __tsan_acquire(this);
        deleteLater();
        if (context_) call_();
        return true;
    }

  private:
    QPointer<QObject> context_;
    std::function<void()> call_;
};

}  // namespace

void postCall(QObject* context, std::function<void()> call) {
    auto* courier = new Courier(context, std::move(call));
    __tsan_release(courier);
    QCoreApplication::postEvent(courier, new QEvent(QEvent::User));
}
#else
void postCall(QObject* context, std::function<void()> call) {
    QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}
#endif

}  // namespace platform::foundation
