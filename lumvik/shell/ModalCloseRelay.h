#pragma once
// The window system's close of a window that a modal box blocks. Qt drops such a close (and a
// QWindow::close() of it too), so the window's own close guard never hears of it and the program
// stays open once the box is answered. This filter sees the X11 request (WM_DELETE_WINDOW) before
// Qt drops it and hands it to closeRequested, later on the event loop. Elsewhere than X11 it does
// nothing. GUI thread.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <cstdint>
#include <functional>

class QWidget;

namespace lumvik {

class ModalCloseRelay : public QAbstractNativeEventFilter {
  public:
    // Watches window, with the atoms of the display's connection.
    ModalCloseRelay(QWidget* window, std::function<void()> closeRequested);
    // With the given atoms, for tests.
    ModalCloseRelay(QWidget* window, std::function<void()> closeRequested, uint32_t protocolsAtom,
                    uint32_t deleteAtom);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    QPointer<QWidget> window_;
    std::function<void()> closeRequested_;
    uint32_t protocols_ = 0;  // WM_PROTOCOLS
    uint32_t delete_ = 0;     // WM_DELETE_WINDOW
};

}  // namespace lumvik
