#pragma once
// The anonymous statistics kept in "/statsInfo.uid": how many levels were finished and how
// many interstitial and rewarded ads were seen.
#include <cstdint>
#include <optional>
#include <string>

namespace bc {

class AnonStatisticsData {
public:
    AnonStatisticsData() = default;
    AnonStatisticsData(std::int32_t levels, std::int32_t inters, std::int32_t rewards)
        : m_levelCount(levels), m_interCount(inters), m_rewardCount(rewards)
    {
    }

    std::int32_t LevelCount() const { return m_levelCount; }
    std::int32_t InterCount() const { return m_interCount; }
    std::int32_t RewardCount() const { return m_rewardCount; }
    // Each adds one and answers the new count.
    std::int32_t CountNewLevel() { return ++m_levelCount; }
    std::int32_t CountNewInter() { return ++m_interCount; }
    std::int32_t CountNewReward() { return ++m_rewardCount; }

    // Compact JSON: {"m_levelCount":…,"m_interCount":…,"m_rewardCount":…}.
    std::string ToJson() const;
    static std::optional<AnonStatisticsData> FromJson(const std::string& text);

private:
    std::int32_t m_levelCount = 0;
    std::int32_t m_interCount = 0;
    std::int32_t m_rewardCount = 0;
};

}  // namespace bc
