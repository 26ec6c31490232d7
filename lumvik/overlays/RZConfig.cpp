/*
 * Maps a raw number to a HUD type, accepting only 0 and 1.
 */
#include "lumvik/overlays/RZConfig.h"

namespace lumvik {

std::optional<HudType> hudTypeFromRawValue(int rawValue) {
    switch (rawValue) {
        case 0:
            return HudType::activityIndicator;
        case 1:
            return HudType::radial;
        default:
            return std::nullopt;
    }
}

}  // namespace lumvik
