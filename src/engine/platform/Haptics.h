#pragma once
// Haptic feedback in three strengths. Where a device can rumble it will (SDL rumble comes with
// the platform's haptics); every pulse is also recorded so tests can see what was felt.
#include <vector>

namespace bc {

enum class HapticStrength { Light, Medium, Heavy };

class Haptics {
public:
    static void Play(HapticStrength strength);
    // Pulses since the last Clear, oldest first.
    static const std::vector<HapticStrength>& Played();
    static void Clear();
};

}  // namespace bc
