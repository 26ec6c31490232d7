/*
 * Holds the range being chosen and passes it on when the user is done. Handle moves overwrite the
 * range and drive the preview, while the closing actions run the callbacks given at construction.
 * The callbacks and the player may be missing, and the calls to them are then skipped.
 */
#include "lumvik/editor/trim/TrimController.h"

#include <QPointer>
#include <QTimer>
#include <cmath>

namespace lumvik {

TrimController::TrimController(platform::media::AssetPtr asset, double startTime, double duration,
                               std::function<void(double, double)> chosen,
                               std::function<void()> dismiss, QObject* parent)
    : QObject(parent),
      asset_(std::move(asset)),
      startTime_(startTime),
      duration_(duration),
      chosen_(std::move(chosen)),
      dismiss_(std::move(dismiss)) {}

double TrimController::movieLength() const {
    return asset_ ? asset_->duration().seconds() : 0;
}

void TrimController::playAction() {
    if (player_) player_->play();
}

void TrimController::backAction() {
    if (dismiss_) dismiss_();
}

void TrimController::doneAction() {
    if (chosen_) chosen_(startTime_, duration_);
    if (dismiss_) dismiss_();
}

void TrimController::videoRangeChanged(double start, double duration) {
    startTime_ = start;
    duration_ = duration;
    if (player_) player_->pause();
}

void TrimController::videoRangeSeek(double seconds) {
    if (!player_) return;
    // Rounds to the nearest 1/300 s: 1.234 s is 370.2 steps, so 370 steps or about 1.2333 s.
    const double target = std::round(seconds * 300) / 300;
    QPointer<TrimController> self(this);
    QTimer::singleShot(0, this, [self, target] {
        if (self && self->player_) self->player_->seek(target);
    });
}

}  // namespace lumvik
