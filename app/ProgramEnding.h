#pragma once
// How the program ends when it is told to from outside instead of by closing its window: a signal
// (SIGTERM, SIGINT, SIGHUP: a logout, a shutdown, Ctrl+C, a closed terminal) or the display going
// away (the X server killed or restarted, a remote display dropped, where Qt and Xlib would call
// exit() at once). It ends with a status, never by the signal, and never through exit(), whose
// clean-up would destroy what the players, previews and exports still draw with on threads of
// their own. On a signal it first closes its screens, which stops those pipelines; with the
// display gone it ends at once (closing a screen would talk to that display), the pipelines with
// the process; a list being written is waited for first, as on a signal. The saved lists are
// written whole or not at all, so they stay as last saved. A display that cannot be opened at
// start (none named, or one that refuses) ends the start with a status and a line too, where Qt
// would abort.
//
// Process-wide: one per process, made first thing in main() on the GUI thread, before the
// QApplication, so that a signal or a display lost at any moment of the start is answered.

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace lumvik {

class ProgramEnding : public QObject {
  public:
    // Installs the signal handlers and watches for the display's loss; needs no application.
    ProgramEnding();
    ~ProgramEnding() override;
    ProgramEnding(const ProgramEnding&) = delete;
    ProgramEnding& operator=(const ProgramEnding&) = delete;

    // Stops the pipelines before the process ends; GUI thread.
    std::function<void()> stop;
    // Waits, within kStopSeconds, for what must not be cut short when the display goes away (the
    // saved list being written); called on whichever thread learns of the loss.
    std::function<void()> finishWriting;

    // The application is made: its window system is open. Until then a fatal message from Qt is
    // the window system failing to open, and ends the start with displayLostStatus.
    void displayOpened();

    // Until this is called, while the program starts, a signal ends the process at once (there
    // is nothing running to stop yet), taking back the marks of the stored lists it was reading
    // so that the next start does not count it as a start that died of them. From then on it is
    // answered on the GUI thread: stop, then end.
    // Needs the application and its event loop.
    void eventLoopRunning();

    // Stops the pipelines (within kStopSeconds) and ends the process with status. GUI thread.
    [[noreturn]] void end(int status);

    // What must be done once the last window is closed before the process may end: the saved
    // list being written put on disk, the settings, then letting go of the documents folder.
    std::function<void()> finishClosing;
    // The last window is closed: runs finishClosing and ends the process with status at once.
    // The teardown of Qt, of the GL driver and of the static objects would wait for work whose
    // result nobody takes any more (a preview being built, the list encoded ahead, the driver's
    // shader cache writer), for a minute on a busy machine. Only while a copy of the program's
    // is on the clipboard, which the application's teardown hands to the desktop's clipboard
    // keeper, does it return status, for the caller to end with after that teardown, which is
    // cut short after kClosedTeardownSeconds. GUI thread, after the event loop.
    int windowClosed(int status);
    static constexpr int kClosedTeardownSeconds = 3;

    // The status of an end by signal, as a shell reports a death by it: 128 + its number.
    static int signalStatus(int signal) { return 128 + signal; }
    // The status when the display is lost, or cannot be opened at start.
    static constexpr int displayLostStatus = 1;
    // A stop that takes longer is cut short by ending the process regardless.
    static constexpr int kStopSeconds = 10;

  private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace lumvik
