#include "engine/platform/Haptics.h"

#include <SDL.h>

namespace bc {
namespace {
std::vector<HapticStrength>& Record()
{
    static std::vector<HapticStrength> played;
    return played;
}

// Short pulses of rising strength: (low-frequency motor, high-frequency motor, milliseconds).
struct Pulse {
    Uint16 low, high;
    Uint32 ms;
};
Pulse PulseFor(HapticStrength strength)
{
    switch (strength) {
    case HapticStrength::Light: return {0x2000, 0x4000, 30};
    case HapticStrength::Medium: return {0x6000, 0x8000, 60};
    case HapticStrength::Heavy: return {0xC000, 0xFFFF, 110};
    }
    return {0, 0, 0};
}

// The first joystick that can rumble, found again by instance id so a device that went away
// is never touched through a stale pointer. Only where the platform has started SDL video
// (a real window): tests and headless runs reach no device.
void Rumble(HapticStrength strength)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    static bool triedInit = false;
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) {
        if (triedInit) return;
        triedInit = true;
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    }
    static SDL_JoystickID device = -1;
    static int knownCount = -1;
    SDL_Joystick* joystick = device >= 0 ? SDL_JoystickFromInstanceID(device) : nullptr;
    if (!joystick) {
        device = -1;
        // Look again only when the set of devices changed; opening them is not free.
        const int count = SDL_NumJoysticks();
        if (count == knownCount) return;
        knownCount = count;
        for (int i = 0; i < count && !joystick; ++i) {
            SDL_Joystick* candidate = SDL_JoystickOpen(i);
            if (!candidate) continue;
            if (SDL_JoystickHasRumble(candidate)) {
                joystick = candidate;
                device = SDL_JoystickInstanceID(candidate);
            } else {
                SDL_JoystickClose(candidate);
            }
        }
        if (!joystick) return;
    }
    const Pulse pulse = PulseFor(strength);
    SDL_JoystickRumble(joystick, pulse.low, pulse.high, pulse.ms);
}
}  // namespace

void Haptics::Play(HapticStrength strength)
{
    // Only the recent past matters to anyone reading it; keep the record small in long runs.
    auto& played = Record();
    if (played.size() >= 256) played.erase(played.begin(), played.begin() + 128);
    played.push_back(strength);
    Rumble(strength);
}

const std::vector<HapticStrength>& Haptics::Played() { return Record(); }

void Haptics::Clear() { Record().clear(); }

}  // namespace bc
