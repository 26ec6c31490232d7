#pragma once
// The player's state (idle, ready or an error) and its errors, with the map from the page's error
// codes. Plain values; any thread.

#include <memory>
#include <optional>

#include "lumvik/player/PageResource.h"

namespace lumvik::player {

class WebVideoPlayerError {
  public:
    enum class Kind {
        setupFailed,
        webContentProcessDidTerminate,
        iFrameAPIFailedToLoad,
        invalidSource,
        html5NotSupported,
        notFound,
        embeddedVideoPlayingNotAllowed
    };

    WebVideoPlayerError(Kind kind) : kind_(kind) {}  // NOLINT: the cases read as values
    static WebVideoPlayerError setupFailed(WebVideoPlayerSetupFailure failure);

    // The error for a page error code (2, 5, 100, 101, 150), or none.
    static std::optional<WebVideoPlayerError> initWithErrorCode(qint64 code);

    Kind kind() const { return kind_; }
    // The failure a setupFailed carries (shared between copies), none for the other cases.
    const WebVideoPlayerSetupFailure* setupFailure() const { return failure_.get(); }
    // A sentence for the user.
    QString description() const;

    // Same case; two setup failures compare their failure texts.
    bool operator==(const WebVideoPlayerError& other) const;

  private:
    Kind kind_;
    std::shared_ptr<const WebVideoPlayerSetupFailure> failure_;
};

class WebVideoPlayerState {
  public:
    enum class Kind { error, idle, ready };

    static WebVideoPlayerState idle() { return WebVideoPlayerState(Kind::idle); }
    static WebVideoPlayerState ready() { return WebVideoPlayerState(Kind::ready); }
    static WebVideoPlayerState error(WebVideoPlayerError error) {
        return WebVideoPlayerState(std::move(error));
    }

    Kind kind() const { return kind_; }
    bool isIdle() const { return kind_ == Kind::idle; }
    bool isReady() const { return kind_ == Kind::ready; }
    bool isError() const { return kind_ == Kind::error; }
    const std::optional<WebVideoPlayerError>& errorValue() const { return error_; }

    // Any error equals any other error, whatever they carry.
    bool operator==(const WebVideoPlayerState& other) const { return kind_ == other.kind_; }

  private:
    explicit WebVideoPlayerState(Kind kind) : kind_(kind) {}
    explicit WebVideoPlayerState(WebVideoPlayerError error)
        : kind_(Kind::error), error_(std::move(error)) {}

    Kind kind_;
    std::optional<WebVideoPlayerError> error_;
};

}  // namespace lumvik::player
