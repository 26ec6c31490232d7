#pragma once
// The phone's permission prompts as the desktop has them: notification permission, tracking
// consent and the store review prompt. A desktop program schedules no notifications, cannot track
// the user across other programs and has no store to rate it in, so each answers at once with
// what is true here. Virtual so that tests can count the requests. GUI thread.

#include <QString>
#include <functional>

namespace platform::services {

class NotificationCenter {
  public:
    enum Option { badge = 1, sound = 2, alert = 4 };
    virtual ~NotificationCenter() = default;
    // Calls answer with false at once: nothing is ever shown.
    virtual void requestAuthorization(int options, std::function<void(bool granted)> answer);
};

enum class TrackingStatus { notDetermined, restricted, denied, authorized };

// The line printed for an answer: "Not Determined", "Restricted", "Denied" or "Authorized".
QString trackingStatusText(TrackingStatus status);

class TrackingConsent {
  public:
    virtual ~TrackingConsent() = default;
    // Calls answer with restricted at once: no program here can track the user.
    virtual void requestAuthorization(std::function<void(TrackingStatus)> answer);
    // All zeros, as when tracking is not authorised.
    virtual QString advertisingIdentifier() const;
};

class ReviewPrompt {
  public:
    static const char* const unavailableText;  // what the prompt says here, when asked

    virtual ~ReviewPrompt() = default;
    // The program's own prompt, at a moment of its choosing: with no store to rate in there is
    // nothing to offer, and nobody asked, so nothing is shown; the text is only logged.
    virtual void requestReview();
    // The user asked to rate the program: hands unavailableText to present, or logs it when none
    // is set.
    virtual void reviewAsked();

    std::function<void(const QString&)> present;
};

}  // namespace platform::services
