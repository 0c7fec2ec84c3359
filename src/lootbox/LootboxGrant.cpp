#include "lootbox/LootboxGrant.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "garage/SerializedPartData.h"
#include "grid/GridPartInfo.h"
#include "parts/PartInfo.h"
#include "services/PlayerPrefsService.h"

namespace bc {

LootboxContent LootboxGrant::GetLootBoxItems(int num, const std::vector<LootboxContent>& lootboxes,
                                             const std::vector<const GridPartInfo*>& allItems,
                                             int itemsPerRandomShuffle, const char* who)
{
    // A damaged unlock count (0 or below) has no box before the first: open the first one.
    if (num < 0) {
        Log::Warn("{}: box number {} is before the first box; opening box 0", who, num);
        num = 0;
    }
    if (num < static_cast<int>(lootboxes.size())) return lootboxes[static_cast<std::size_t>(num)];
    if (allItems.empty()) {
        Log::Warn("{}: box {} is past the configured ones and the pool is empty: an empty box", who, num);
        return {};
    }
    std::vector<const GridPartInfo*> items;
    const int count = std::max(0, itemsPerRandomShuffle);
    for (int i = 0; i < count; ++i)
        items.push_back(allItems[static_cast<std::size_t>(Random::Range(0, static_cast<int>(allItems.size())))]);
    return LootboxContent(std::move(items));
}

void LootboxGrant::SaveParts(const LootboxContent& granted)
{
    std::vector<std::string> records;
    // A grant the garage has not merged yet (the player never reached a garage since) is kept:
    // the new records follow it instead of replacing it, so no granted part is lost.
    if (PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsNewPartsAdded)) {
        const std::string pending = PlayerPrefsService::GetStringValue(PlayerPrefsService::AddedParts);
        for (std::string_view piece : Json::Split(pending))  // views into `pending`
            if (!piece.empty()) records.emplace_back(piece);
    }
    for (const GridPartInfo* item : granted.Items())
        if (item) records.push_back(Json::Write(SerializedPartData(item->Part().Id(), 1)));
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, true);
    PlayerPrefsService::SetStringValue(PlayerPrefsService::AddedParts, Json::Join(records));
}

std::vector<LootboxGrant::Odds> LootboxGrant::PoolOdds(const std::vector<const GridPartInfo*>& allItems)
{
    std::vector<Odds> odds;
    for (const GridPartInfo* item : allItems) {
        auto it = std::find_if(odds.begin(), odds.end(), [item](const Odds& o) { return o.part == item; });
        if (it == odds.end()) odds.push_back({item, 1, 0.0});
        else ++it->count;
    }
    // The draw picks an index uniformly, so a kind's chance is its share of the list.
    for (Odds& o : odds) o.chance = static_cast<double>(o.count) / static_cast<double>(allItems.size());
    return odds;
}

}  // namespace bc
