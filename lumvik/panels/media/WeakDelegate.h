#pragma once
// A panel's weak hold on its delegate: when the delegate is also a QObject, the hold lapses when
// that object is destroyed, so a panel that outlives its editor calls nothing. A delegate that is
// no QObject (a test's recorder) is held as a plain pointer. GUI thread.

#include <QObject>
#include <QPointer>

namespace lumvik {

template <typename T>
class WeakDelegate {
  public:
    void set(T* delegate) {
        delegate_ = delegate;
        object_ = dynamic_cast<QObject*>(delegate);
        tracked_ = object_ != nullptr;
    }
    // The delegate, or null when none was set or it has been destroyed.
    T* get() const { return tracked_ && !object_ ? nullptr : delegate_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    T* delegate_ = nullptr;
    QPointer<QObject> object_;
    bool tracked_ = false;
};

}  // namespace lumvik
