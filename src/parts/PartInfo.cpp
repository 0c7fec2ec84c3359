#include "parts/PartInfo.h"

#include <algorithm>

namespace bc {

PartInfo::PartInfo(Definition definition)
    : _type(definition.type),
      _id(std::move(definition.id)),
      _partName(std::move(definition.partName)),
      _size(definition.size),
      _weight(definition.weight),
      _durability(definition.durability),
      _power(definition.power),
      _energy(definition.energy),
      _breakingTorque(definition.breakingTorque),
      _upgradeStats(std::move(definition.upgradeStats))
{
}

// The entry the stats come from, or null for the base values. Content is expected to give every
// kind at least one entry, but a definition without any must still answer its base values
// rather than read past the list; and a level raised past the last entry (UpUpgradeLevel does
// not clamp) reads the last entry, the highest level there is.
const CarPartStats* PartInfo::Current() const
{
    if (!_upgradeLevel || _upgradeStats.empty()) return nullptr;
    const auto last = _upgradeStats.size() - 1;
    const auto index = std::min(static_cast<std::size_t>(std::max(*_upgradeLevel, 0)), last);
    return &_upgradeStats[index];
}

float PartInfo::Weight() const
{
    const CarPartStats* stats = Current();
    return stats ? stats->Weight() : _weight;
}

float PartInfo::Durability() const
{
    const CarPartStats* stats = Current();
    return stats ? stats->Durability() : _durability;
}

float PartInfo::Power() const
{
    const CarPartStats* stats = Current();
    return stats ? stats->Power() : _power;
}

float PartInfo::Energy() const
{
    const CarPartStats* stats = Current();
    return stats ? stats->Energy() : _energy;
}

void PartInfo::SetUpgradeLevel(std::int32_t level)
{
    const auto highest = static_cast<std::int32_t>(_upgradeStats.size()) - 1;
    // With no entries the range is empty; level 0 then reads the base values.
    _upgradeLevel = std::max(0, std::min(level, highest));
}

void PartInfo::UpUpgradeLevel()
{
    if (_upgradeLevel) ++*_upgradeLevel;
}

std::int32_t PartInfo::GetNextUpgradeCost() const
{
    // An unset level cannot be raised (UpUpgradeLevel leaves it unset), so offering a price
    // for it would take the player's money for nothing.
    if (!_upgradeLevel) return 0;
    const auto next = static_cast<std::size_t>(*_upgradeLevel) + 1;
    if (next >= _upgradeStats.size()) return 0;
    return _upgradeStats[next].Cost();
}

}  // namespace bc
