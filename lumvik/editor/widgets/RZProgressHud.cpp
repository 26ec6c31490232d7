#include "lumvik/editor/widgets/RZProgressHud.h"

#include "lumvik/overlays/RZProgress.h"
#include "lumvik/overlays/RZProgressViewController.h"

namespace lumvik {

void RZProgressHud::show(const QString& message) {
    // The configuration is shared by the whole program and keeps these values afterwards.
    RZConfig& config = RZProgress::currentConfig();
    config.hudType = HudType::radial;
    config.hudYOffset = 30;
    config.circleBorderColor = QColor(61, 215, 190);
    config.message = message;
    RZProgress::presentHUD(true);
}

void RZProgressHud::setPercent(int64_t percent) {
    RZProgress::setPercent(percent);
}

void RZProgressHud::dismiss() {
    RZProgress::dismissHUD(true);
}

}  // namespace lumvik
