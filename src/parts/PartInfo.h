#pragma once
// The definition of one kind of part, read from content. It is shared by every part object of
// its kind, and its upgrade level is a property of the kind: upgrading changes every placed part
// of the kind at once. The level is run-time state only (never stored with the definition) and
// survives scene loads, because the definitions live as long as the loaded content.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "parts/CarPartStats.h"
#include "parts/PartType.h"

namespace bc {

class PartInfo {
public:
    struct Definition {
        PartType type = PartType::Block;
        std::string id;
        std::string partName;
        std::pair<std::int32_t, std::int32_t> size{1, 1};
        float weight = 0, durability = 0, power = 0, energy = 0;
        float breakingTorque = 0;
        std::vector<CarPartStats> upgradeStats;
    };

    PartInfo() = default;
    explicit PartInfo(Definition definition);

    PartType Type() const { return _type; }
    const std::string& Id() const { return _id; }
    const std::string& PartName() const { return _partName; }
    std::pair<std::int32_t, std::int32_t> Size() const { return _size; }

    // With no level set, the base values; with level L, entry L of the upgrade list. A
    // definition without upgrade entries reports its base values at every level.
    float Weight() const;
    float Durability() const;
    float Power() const;
    float Energy() const;
    // The same at every level.
    float BreakingTorque() const { return _breakingTorque; }

    // The set level, or 0 when none is set.
    std::int32_t UpgradeLevel() const { return _upgradeLevel.value_or(0); }
    bool HasUpgradeLevel() const { return _upgradeLevel.has_value(); }
    // Clamped to 0 … n − 1 for n upgrade entries (0 when there are none).
    void SetUpgradeLevel(std::int32_t level);
    // Raises a set level by one; an unset level stays unset. Callers raise only after
    // GetNextUpgradeCost answered a positive cost.
    void UpUpgradeLevel();
    // 0 when there is no next level, else the cost of entry L + 1.
    std::int32_t GetNextUpgradeCost() const;
    std::size_t UpgradeCount() const { return _upgradeStats.size(); }
    const std::vector<CarPartStats>& UpgradeStats() const { return _upgradeStats; }
    // Back to "never set", as when the content is first loaded.
    void ClearUpgradeLevel() { _upgradeLevel.reset(); }

private:
    const CarPartStats* Current() const;

    PartType _type = PartType::Block;
    std::string _id;
    std::string _partName;
    std::pair<std::int32_t, std::int32_t> _size{1, 1};
    float _weight = 0;
    float _durability = 0;
    float _power = 0;
    float _energy = 0;
    float _breakingTorque = 0;
    std::vector<CarPartStats> _upgradeStats;
    std::optional<std::int32_t> _upgradeLevel;
};

}  // namespace bc
