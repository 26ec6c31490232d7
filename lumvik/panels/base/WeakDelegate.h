#pragma once
// A panel's weak hold on its delegate: the delegate is usually the editor's controller, a
// QObject that may go before the panel, so the pointer is watched through QPointer and reads as
// null once its object is gone. A delegate that is not a QObject is held as a plain pointer.
// GUI thread.

#include <QObject>
#include <QPointer>

namespace lumvik {

template <typename T>
class WeakDelegate {
  public:
    void set(T* delegate) {
        delegate_ = delegate;
        guard_ = dynamic_cast<QObject*>(delegate);
        guarded_ = guard_ != nullptr;
    }
    T* get() const {
        if (guarded_ && !guard_) return nullptr;
        return delegate_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

  private:
    T* delegate_ = nullptr;
    QPointer<QObject> guard_;
    bool guarded_ = false;
};

}  // namespace lumvik
