/*
 * Picks out of the X11 event stream the delete request for one window and, while a modal window is
 * up, posts the callback to the event loop. The atoms are looked up once, at construction; either
 * one being zero turns the filter off. It returns false on every path, so Qt still handles each
 * event.
 */
#include "lumvik/shell/ModalCloseRelay.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>

namespace lumvik {

namespace {

uint32_t internAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name);
    // Waits for the server's answer. The request creates no atom, so an unknown name gives 0, as
    // does a failed reply. xcb allocates the reply with malloc, hence free.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : 0;
}

}  // namespace

ModalCloseRelay::ModalCloseRelay(QWidget* window, std::function<void()> closeRequested)
    : window_(window), closeRequested_(std::move(closeRequested)) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    protocols_ = internAtom(x11->connection(), "WM_PROTOCOLS");
    delete_ = internAtom(x11->connection(), "WM_DELETE_WINDOW");
}

ModalCloseRelay::ModalCloseRelay(QWidget* window, std::function<void()> closeRequested,
                                 uint32_t protocolsAtom, uint32_t deleteAtom)
    : window_(window),
      closeRequested_(std::move(closeRequested)),
      protocols_(protocolsAtom),
      delete_(deleteAtom) {}

bool ModalCloseRelay::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!protocols_ || !delete_ || !window_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client: 161 & 0x7f is 33, XCB_CLIENT_MESSAGE.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    if (request->format != 32 || request->type != protocols_ ||
        request->data.data32[0] != delete_ || request->window != window_->winId())
        return false;
    // Unblocked, Qt delivers the close itself.
    if (!QGuiApplication::modalWindow() || !closeRequested_) return false;
    // With the window as context, the posted call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(window_.data(), closeRequested_, Qt::QueuedConnection);
    return false;
}

}  // namespace lumvik
