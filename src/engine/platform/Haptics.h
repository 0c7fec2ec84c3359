#pragma once
// Haptic feedback in three strengths. Once the platform's window is up, the first joystick or
// controller that can rumble gets a short pulse, longer and stronger for heavier feedback;
// every pulse is also recorded so tests can see what was felt.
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
