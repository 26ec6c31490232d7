#pragma once
// Haptic feedback of the overlays. A desktop has no haptic engine, so playing one does nothing;
// the calls stay where a device with one would play them. Any thread.

namespace lumvik {

enum class HapticKind { success, warning, error };

inline void playNotificationHaptic(HapticKind) {}

}  // namespace lumvik
