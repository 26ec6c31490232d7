#include "app/ProgramEnding.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/DisplayOpening.h"
#include "lumvik/storedform/StoredFile.h"

namespace lumvik {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

ProgramEnding* instance = nullptr;
int wakeFds[2] = {-1, -1};
std::atomic<bool> displayOpen{false};
std::atomic<bool> answeredLater{false};
std::atomic<bool> ending{false};
std::atomic<bool> displayGone{false};
std::atomic<int> firstSignal{0};
QtMessageHandler earlierHandler = nullptr;

void say(const char* text) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
}

// "lumvik: ended by signal N while starting", made without anything a signal handler may not call.
void sayEndedWhileStarting(int signal) {
    char line[64] = "lumvik: ended by signal ";
    char digits[12];
    int count = 0;
    for (unsigned n = unsigned(signal); count == 0 || n != 0; n /= 10)
        digits[count++] = char('0' + n % 10);
    std::size_t at = std::strlen(line);
    while (count > 0) line[at++] = digits[--count];
    std::memcpy(line + at, " while starting\n", sizeof(" while starting\n"));
    say(line);
}

void onSignal(int signal) {
    const int saved = errno;
    if (!answeredLater.load()) {
        // Starting: nothing runs that needs stopping, and the GUI thread may be busy reading
        // the saved projects for a while, or Qt may still be opening the display.
        ReadingMark::abandonAll();
        sayEndedWhileStarting(signal);
        ::_exit(ProgramEnding::signalStatus(signal));
    }
    // The GUI thread stops the pipelines; should it be stuck and never read the pipe, a second
    // signal or the alarm ends the process all the same.
    if (const int first = firstSignal.exchange(signal); first != 0 || wakeFds[1] < 0)
        ::_exit(ProgramEnding::signalStatus(first != 0 ? first : signal));
    ::alarm(ProgramEnding::kStopSeconds);
    const char code = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[1], &code, 1);
    errno = saved;
}

void onAlarm(int) {
    say("lumvik: the pipelines did not stop in time\n");
    ::_exit(ProgramEnding::signalStatus(firstSignal.load()));
}

// Qt's X11 connection and Xlib's both report a broken connection with this line, and then call
// exit(1) at once; the program ends here instead, before that call.
bool isDisplayLost(const QString& message) {
    return message.startsWith(QLatin1String("The X11 connection broke"));
}

// Ends the process with status once seconds have passed, whatever it is doing then; says so
// with why, unless why is null.
void endRegardless(int status, int seconds = ProgramEnding::kStopSeconds,
                   const char* why = "lumvik: the pipelines did not stop in time\n") {
    std::thread([status, seconds, why] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        if (why) say(why);
        ::_exit(status);
    }).detach();
}

// Whether the clipboard holds what the program put there (a selection is not handed on).
bool clipboardIsOurs() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && clipboard->ownsClipboard();
}

[[noreturn]] void endWithDisplayGone() {
    // Another thread learnt of it first and ends the process.
    if (displayGone.exchange(true))
        for (;;) ::pause();
    // Not a start that died of the lists it was reading.
    if (!answeredLater.load()) ReadingMark::abandonAll();
    // Closing the screens would talk to the display that is gone, and Xlib would call exit()
    // from inside that: the process ends here, its pipelines with it, before any clean-up could
    // run under them. What is being written is written first, as on a signal.
    say("lumvik: the display is gone; ending\n");
    endRegardless(ProgramEnding::displayLostStatus);
    if (instance && instance->finishWriting) instance->finishWriting();
    std::fflush(nullptr);
    ::_exit(ProgramEnding::displayLostStatus);
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (earlierHandler)
        earlierHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (!instance) return;
    if (isDisplayLost(message)) endWithDisplayGone();
    if (type == QtFatalMsg && !displayOpen.load()) {
        // Qt aborts when no window system can be opened: no display named, one that refuses
        // the connection, or one that went away while it was being opened.
        say("lumvik: the display cannot be opened; ending\n");
        std::fflush(nullptr);
        ::_exit(ProgramEnding::displayLostStatus);
    }
}

}  // namespace

ProgramEnding::ProgramEnding() {
    instance = this;
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) wakeFds[0] = wakeFds[1] = -1;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndingSignals) ::sigaction(signal, &action, nullptr);
    action.sa_handler = onAlarm;
    ::sigaction(SIGALRM, &action, nullptr);
    earlierHandler = qInstallMessageHandler(onMessage);
    displayOpening::watch(displayLostStatus);
}

ProgramEnding::~ProgramEnding() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) ::sigaction(signal, &action, nullptr);
    ::sigaction(SIGALRM, &action, nullptr);
    qInstallMessageHandler(earlierHandler);
    displayOpening::stopWatching();
    instance = nullptr;
}

void ProgramEnding::displayOpened() {
    displayOpen.store(true);
    displayOpening::stopWatching();
}

void ProgramEnding::eventLoopRunning() {
    displayOpened();
    // Made only now: a notifier needs the application's event dispatcher.
    if (wakeFds[0] >= 0 && !notifier_) {
        notifier_ = std::make_unique<QSocketNotifier>(wakeFds[0], QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readSignal(); });
    }
    answeredLater.store(true);
}

void ProgramEnding::readSignal() {
    char code = 0;
    if (::read(wakeFds[0], &code, 1) != 1) return;
    std::fprintf(stderr, "lumvik: ended by signal %d (%s)\n", int(code), ::strsignal(code));
    end(signalStatus(code));
}

int ProgramEnding::windowClosed(int status) {
    if (finishClosing) finishClosing();
    std::fflush(nullptr);
    if (!clipboardIsOurs()) ::_exit(status);
    endRegardless(status, kClosedTeardownSeconds, nullptr);
    return status;
}

void ProgramEnding::end(int status) {
    // A second call (a signal during the stop) ends at once.
    if (ending.exchange(true)) {
        std::fflush(nullptr);
        ::_exit(status);
    }
    endRegardless(status);
    if (stop) stop();
    std::fflush(nullptr);
    ::_exit(status);
}

}  // namespace lumvik
