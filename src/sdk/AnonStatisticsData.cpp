/*
 * Turns the three counters into JSON and back, taking a text only as a whole: one missing,
 * non-integer or out-of-range counter makes FromJson answer null instead of a partly filled
 * record.
 */
#include "sdk/AnonStatisticsData.h"

#include <nlohmann/json.hpp>

namespace bc {
namespace {

bool ReadInt32(const nlohmann::json& j, const char* key, std::int32_t& out)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    // Read as 64 bits before narrowing, so 2147483648 is refused instead of wrapping to a negative
    // count.
    const std::int64_t value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

std::string AnonStatisticsData::ToJson() const
{
    nlohmann::ordered_json j;
    j["m_levelCount"] = m_levelCount;
    j["m_interCount"] = m_interCount;
    j["m_rewardCount"] = m_rewardCount;
    return j.dump();
}

std::optional<AnonStatisticsData> AnonStatisticsData::FromJson(const std::string& text)
{
    // With exceptions off, broken text gives a discarded value, which fails the object test below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    AnonStatisticsData data;
    if (!ReadInt32(j, "m_levelCount", data.m_levelCount) || !ReadInt32(j, "m_interCount", data.m_interCount) ||
        !ReadInt32(j, "m_rewardCount", data.m_rewardCount))
        return std::nullopt;
    return data;
}

}  // namespace bc
