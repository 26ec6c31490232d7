#pragma once
// The common base of the shell's and the editor's screens: the first time a screen is shown, its
// layout is made and its set-up hook runs; the base hook asks for tracking consent one second
// later and ignores the answer. GUI thread.

#include <QWidget>

#include "lumvik/shell/Scheduler.h"

namespace platform::services {
class TrackingConsent;
}

namespace lumvik {

class BaseController : public QWidget {
    Q_OBJECT
  public:
    BaseController(Scheduler schedule, platform::services::TrackingConsent* tracking,
                   QWidget* parent = nullptr);

  protected:
    // The set-up hook, run once after the screen's first layout.
    virtual void requestTrackingLater();
    // Asks for tracking consent one second from now (nothing without a consent service).
    void scheduleTrackingRequest();
    void showEvent(QShowEvent* event) override;

    Scheduler schedule_;
    platform::services::TrackingConsent* tracking_;

  private:
    bool loaded_ = false;
};

}  // namespace lumvik
