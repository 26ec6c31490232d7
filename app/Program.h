#pragma once
// Everything the program is made of at start, wired together: the settings, the service
// stand-ins, the store and catalogues, the main window with its screens, and the start-up steps.
// Made once, after the QApplication, on the GUI thread; shared by main() and the start-up
// benchmark.

#include <QSettings>
#include <memory>

#include "app/AppDelegate.h"
#include "app/NoticeBanner.h"
#include "app/QuietNotice.h"
#include "app/SingleInstance.h"
#include "lumvik/shell/MainWindow.h"

namespace lumvik {

class Program {
  public:
    // Reads the settings; loads the saved projects and the catalogues if nothing has yet.
    explicit Program(QSettings& settings);
    ~Program();

    // Registers the interface font, runs the launch sequence, shows the window and follows the
    // program's activation.
    void start();

    MainWindow* window() const { return window_.get(); }
    // Brings the window to the front, out of the task bar if it was minimised: a later start on
    // the same documents folder asks for it.
    void raiseWindow();
    AppDelegate& delegate() { return *delegate_; }
    // Tells over the window what claiming the documents folder found (claim is what
    // instance.claim() gave): an entry moved aside from the lock's place, and a lock that cannot
    // be made, when another program may be using the folder: the saved projects and favourite
    // fonts are then not written.
    void tellAboutClaim(SingleInstance::Claim claim, const SingleInstance& instance);
    // Closes the screens without asking, which stops their players, previews and exports; the
    // process ends right after.
    void stop();
    // The editor the screens open; the stand-in until the editor is part of the program.
    static EditorFactory defaultEditorFactory(PreviewPlayerFactory players);

  private:
    void setTabFont();

    platform::services::NotificationCenter notifications_;
    platform::services::TrackingConsent tracking_;
    platform::services::ReviewPrompt review_;
    std::unique_ptr<platform::services::AnalyticsClient> analytics_;
    std::unique_ptr<platform::services::AdvertisingClient> advertising_;
    platform::services::AttributionClient attribution_;
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<MainWindow> window_;
    // Declared after the window: the notices it holds back go to the window.
    InputActivity input_;
    std::unique_ptr<QuietNotice> notices_;
};

}  // namespace lumvik
