#pragma once
// What the shell's screens are given instead of reaching for process-wide objects: the store and
// catalogues, the layout, delayed calls, tracking consent, the preview players, the editor and the
// navigation stack. Filled by the program at start (and by tests with fakes). GUI thread.

#include <QString>
#include <functional>

#include "lumvik/shell/DeviceIdiom.h"
#include "lumvik/shell/Navigator.h"
#include "lumvik/shell/PreviewCellPlayer.h"
#include "lumvik/shell/Scheduler.h"

namespace platform::services {
class TrackingConsent;
}

namespace lumvik {

class SharedManager;

struct ShellContext {
    SharedManager* shared = nullptr;
    DeviceIdiom idiom = DeviceIdiom::pad;
    Scheduler schedule;
    platform::services::TrackingConsent* tracking = nullptr;
    PreviewPlayerFactory previewPlayers;
    EditorFactory editorFactory;
    Navigator* navigator = nullptr;
    QString socialPageLink;  // the makers' page; empty leaves the button doing nothing
    // The tutorial tab's screen; none gives a plain page saying the videos are not available.
    std::function<QWidget*(QWidget* parent)> tutorialFactory;
};

}  // namespace lumvik
