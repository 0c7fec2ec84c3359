/*
 * Carries the remote configuration's A/B values to their reader; the test number defaults to 0.
 */
#pragma once
#include <cstdint>
#include <string>

namespace bc {

struct RemoteConfigInitResult {
    std::string m_ab_group;
    std::int32_t m_ab_test = 0;

    const std::string& AB_group() const { return m_ab_group; }
    std::int32_t AB_test() const { return m_ab_test; }
};

}  // namespace bc
