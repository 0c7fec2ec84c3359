#include "engine/platform/Haptics.h"

namespace bc {
namespace {
std::vector<HapticStrength>& Record()
{
    static std::vector<HapticStrength> played;
    return played;
}
}  // namespace

void Haptics::Play(HapticStrength strength)
{
    // Only the recent past matters to anyone reading it; keep the record small in long runs.
    auto& played = Record();
    if (played.size() >= 256) played.erase(played.begin(), played.begin() + 128);
    played.push_back(strength);
}

const std::vector<HapticStrength>& Haptics::Played() { return Record(); }

void Haptics::Clear() { Record().clear(); }

}  // namespace bc
