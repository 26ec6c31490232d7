#pragma once
// The program's progress HUD: a dimmed overlay over the main window with a turning ring (or a
// spinner), a percentage and a message, blocking the window's input while it is up. At most one
// is up at a time. Its look is RZProgress::currentConfig(), read when a HUD is built.
//
// One call each, from any thread (the work hops to the GUI thread with queued calls, in call
// order):
//
//     RZProgress::setHostWidget(mainWindow);        // once, at start-up
//     auto& config = RZProgress::currentConfig();   // GUI thread, before a show
//     config.message = tr("Exporting");
//     RZProgress::presentHUD(true);                 // or presentAfterDelay(0.5, true)
//     RZProgress::setPercent(42);                   // the label reads "42%" ("%42" in Arabic)
//     RZProgress::dismissHUD(true);
//
// A present that comes while the HUD fades out brings it back; a present made after a dismiss but
// before the dismiss has reached the GUI thread keeps the HUD up (the last request wins); a dismiss
// cancels a pending delayed present.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <mutex>

#include "lumvik/overlays/RZConfig.h"

class QVariantAnimation;

namespace lumvik {

class RZProgressViewController;

class RZProgress : public QObject {
    Q_OBJECT
  public:
    static RZProgress& shared();
    // The process-wide configuration; changes stay in force for every later HUD. GUI thread.
    static RZConfig& currentConfig();

    // The widget the HUD covers (the main window). Without one, the active window.
    static void setHostWidget(QWidget* host);

    // Shows the HUD unless one is up; brings back one that is fading out.
    static void presentHUD(bool animated);
    // Shows the HUD after delay seconds unless a dismiss came meanwhile.
    static void presentAfterDelay(double delay, bool animated);
    // Hides the HUD, fading it out when animated, and cancels a pending delayed present.
    static void dismissHUD(bool animated);
    // The percentage text of the HUD that is up: the number and "%" ("42%", "-3%"), the sign before
    // it in Arabic ("%42").
    static void setPercent(qint64 percent);

    // State, for the GUI thread.
    RZProgressViewController* hudWindow() const { return m_hudWindow; }
    bool isDismissing() const;
    bool isWaitingToShow() const;

  private:
    RZProgress();
    void present(bool animated);
    void presentOnMain(bool animated);
    RZProgressViewController* makeWindow();
    void fadeOut();
    void removeWindow();
    void stopIndicator();
    void onMain(std::function<void()> step);

    mutable std::mutex m_mutex;  // guards the flags below, which callers on any thread change
    bool m_isDismissing = false;
    bool m_isWaitingToShow = false;
    bool m_hasWindow = false;
    bool m_wantsShown = false;  // the last request: present (true) or dismiss (false)

    QPointer<QWidget> m_host;
    QPointer<RZProgressViewController> m_hudWindow;
    QPointer<QVariantAnimation> m_fadeOut;
};

}  // namespace lumvik
