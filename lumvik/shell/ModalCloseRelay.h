#pragma once
// The window system's close of a window that a modal box blocks. Qt drops such a close, so the
// window's own close guard never hears of it and the program stays open once the box is
// answered. This filter sees the X11 request (WM_DELETE_WINDOW) before Qt drops it and closes the
// window through its close guard, which acts once the box is answered (or at once when nothing
// needs asking). Elsewhere than X11 it does nothing. GUI thread.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <cstdint>

class QWidget;

namespace lumvik {

class ModalCloseRelay : public QAbstractNativeEventFilter {
  public:
    // Watches window, with the atoms of the display's connection.
    explicit ModalCloseRelay(QWidget* window);
    // With the given atoms, for tests.
    ModalCloseRelay(QWidget* window, uint32_t protocolsAtom, uint32_t deleteAtom);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    QPointer<QWidget> window_;
    uint32_t protocols_ = 0;  // WM_PROTOCOLS
    uint32_t delete_ = 0;     // WM_DELETE_WINDOW
};

}  // namespace lumvik
