#include "lootbox/LootboxSceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "garage/SerializedPartData.h"
#include "grid/GridPartInfo.h"
#include "parts/PartInfo.h"
#include "run/scenes/SceneLoader.h"
#include "services/PlayerPrefsService.h"

namespace bc {

void LootboxSceneManager::Start()
{
    if (Button* button = _collectButton.Get())
        _collectConnection =
            button->onClick.Connect(Event<>::Handler::Method(this, &LootboxSceneManager::OnCollectButtonClick));
    SaveParts(PlayerPrefsService::GetIntValue(PlayerPrefsService::SkinNumber) - 1);
}

LootboxContent LootboxSceneManager::GetLootBoxItems(int num) const
{
    // A damaged unlock count (0 or below) has no box before the first: open the first one.
    if (num < 0) {
        Log::Warn("LootboxSceneManager: box number {} is before the first box; opening box 0", num);
        num = 0;
    }
    if (num < static_cast<int>(_lootboxes.size())) return _lootboxes[static_cast<std::size_t>(num)];
    if (_allItems.empty()) {
        Log::Warn("LootboxSceneManager: box {} is past the configured ones and the pool is empty: an empty box", num);
        return {};
    }
    std::vector<const GridPartInfo*> items;
    const int count = std::max(0, _itemsPerRandomShuffle);
    for (int i = 0; i < count; ++i)
        items.push_back(_allItems[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_allItems.size())))]);
    return LootboxContent(std::move(items));
}

void LootboxSceneManager::SaveParts(int num)
{
    _granted = GetLootBoxItems(num);
    std::vector<std::string> records;
    // A grant the garage has not merged yet (the player never reached a garage since) is kept:
    // the new records follow it instead of replacing it, so no granted part is lost.
    if (PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsNewPartsAdded)) {
        const std::string pending = PlayerPrefsService::GetStringValue(PlayerPrefsService::AddedParts);
        for (std::string_view piece : Json::Split(pending))  // views into `pending`
            if (!piece.empty()) records.emplace_back(piece);
    }
    for (const GridPartInfo* item : _granted.Items())
        if (item) records.push_back(Json::Write(SerializedPartData(item->Part().Id(), 1)));
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, true);
    PlayerPrefsService::SetStringValue(PlayerPrefsService::AddedParts, Json::Join(records));
}

void LootboxSceneManager::OnCollectButtonClick() { SceneLoader::LoadNextLevel(0); }

}  // namespace bc
