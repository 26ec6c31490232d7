#pragma once
// The application's going to the background and coming back, told as four notifications. On the
// desktop an application is in the background when it is hidden or suspended; merely losing focus
// to another window (inactive) is not a resign, so animations keep running beside other windows.
// GUI thread only.

#include <QObject>

namespace lumvik {

class ApplicationStateNotifier : public QObject {
    Q_OBJECT
  public:
    // The process-wide notifier, fed by the GUI application's state changes once one exists.
    static ApplicationStateNotifier& shared();

    // Feeds a state; emits the notifications when it crosses between shown and hidden.
    void setApplicationState(Qt::ApplicationState state);
    bool isInBackground() const { return m_inBackground; }

  signals:
    void willResignActive();
    void didEnterBackground();
    void willEnterForeground();
    void didBecomeActive();

  private:
    ApplicationStateNotifier() = default;
    bool m_inBackground = false;
};

}  // namespace lumvik
