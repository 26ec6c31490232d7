#include "app/DisplayOpening.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace lumvik::displayOpening {

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS};

bool watching = false;
int endStatus = 1;
struct sigaction earlier[2];
// The display's local socket: X11 servers listen both on an abstract name and on a file.
sockaddr_un abstractAddress{}, fileAddress{};
socklen_t abstractLength = 0, fileLength = 0;

// Whether something accepts a connection at address; only what a signal handler may call.
bool answers(const sockaddr_un& address, socklen_t length) {
    if (length == 0) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;  // cannot tell: taken for alive
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return connected;
}

// Only what a signal handler may call.
[[noreturn]] void endAsGone() {
    const char line[] = "lumvik: the display is gone; ending\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, sizeof line - 1);
    ::_exit(endStatus);
}

void onCrash(int signal) {
    if (!answers(abstractAddress, abstractLength) && !answers(fileAddress, fileLength)) endAsGone();
    // Alive: a crash of its own. Returning runs the faulting instruction again, now under the
    // action that was there before.
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        if (kCrashSignals[i] == signal) ::sigaction(signal, &earlier[i], nullptr);
}

// Xlib's own answer to a connection that broke while it opens the display, before Qt puts its
// handler in place, is a line of its own and exit(1): the start ends as on any lost display.
int onConnectionBroken(Display*) {
    endAsGone();
}

// The local socket of DISPLAY (":N", ":N.S", "unix:N"); false for a display over the network.
bool localSocket(std::string* path) {
    const char* display = std::getenv("DISPLAY");
    if (!display) return false;
    const std::string name = display;
    const std::size_t colon = name.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string host = name.substr(0, colon);
    if (!host.empty() && host != "unix") return false;
    std::string number = name.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    *path = "/tmp/.X11-unix/X" + number;
    return true;
}

}  // namespace

void watch(int status) {
    if (watching) return;
    endStatus = status;
    // Qt replaces it with its own once the display is open.
    XSetIOErrorHandler(onConnectionBroken);
    std::string path;
    if (!localSocket(&path) || path.size() + 2 > sizeof(sockaddr_un::sun_path)) return;
    fileAddress.sun_family = abstractAddress.sun_family = AF_UNIX;
    std::memcpy(fileAddress.sun_path, path.data(), path.size());
    fileLength = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    // An abstract name starts with a zero byte and is as long as it is said to be.
    std::memcpy(abstractAddress.sun_path + 1, path.data(), path.size());
    abstractLength = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    struct sigaction action {};
    action.sa_handler = onCrash;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        ::sigaction(kCrashSignals[i], &action, &earlier[i]);
    watching = true;
}

void stopWatching() {
    if (!watching) return;
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        ::sigaction(kCrashSignals[i], &earlier[i], nullptr);
    watching = false;
}

}  // namespace lumvik::displayOpening
