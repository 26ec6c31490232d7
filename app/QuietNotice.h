#pragma once
// Holds a notice the user did not ask for (the review prompt's) back until the user is between
// two actions, so that it never appears under a drag, a typed word, a modal question or running
// work. Nothing here needs a display: what counts as busy and how a notice shows are given.
// GUI thread.

#include <QString>
#include <functional>
#include <memory>

#include "lumvik/shell/Scheduler.h"

namespace lumvik {

class QuietNotice {
  public:
    struct Activity {
        bool busy = false;  // a button held, a modal box or a menu open, the work HUD up
        double secondsSinceInput = 1e9;  // since the last key, click, drag or wheel turn
    };
    // The user is between actions after this long without input.
    static constexpr double quietSeconds = 3;
    // How often a held-back notice looks again.
    static constexpr int retryMilliseconds = 500;

    QuietNotice(Scheduler schedule, std::function<Activity()> activity,
                std::function<void(const QString&)> show);
    ~QuietNotice();

    // Shows text at once when the user is quiet, else as soon as they are; a newer notice
    // replaces one still held back.
    void post(const QString& text);

  private:
    void tryShow();

    Scheduler schedule_;
    std::function<Activity()> activity_;
    std::function<void(const QString&)> show_;
    QString pending_;
    bool retrying_ = false;
    // Cleared on destruction, so that a retry already scheduled does nothing.
    std::shared_ptr<QuietNotice*> self_;
};

}  // namespace lumvik
