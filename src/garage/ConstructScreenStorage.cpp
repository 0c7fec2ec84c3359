// ConstructScreen: reading the inventory and the upgrade records at set-up, and storing them.
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructScreen.h"
#include "grid/GridPartInfo.h"
#include "parts/PartInfo.h"
#include "services/PlayerPrefsService.h"

namespace bc {

namespace {

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

// The records of a stored list, each piece read on its own: a piece that is not a record is
// skipped with one line naming the key, its place and the reason. An empty text, which the
// garage writes only when it had no cells, holds no record and is said so once.
template <class Record>
std::vector<Record> ReadRecords(std::string_view key, const std::string& text)
{
    std::vector<Record> records;
    if (text.empty()) {
        Log::Warn("garage: \"{}\" is empty; no records to read", key);
        return records;
    }
    int index = 0;
    for (std::string_view piece : Json::Split(text)) {
        ++index;
        Record record;
        std::string error;
        if (Json::Read(piece, record, &error)) records.push_back(std::move(record));
        else Log::Warn("garage: \"{}\" record {} skipped, it is not a record ({})", key, index, error);
    }
    return records;
}

}  // namespace

const GridPartInfo* ConstructScreen::FindPart(const std::string& id) const
{
    const auto found = _partById.find(id);
    return found == _partById.end() ? nullptr : found->second;
}

ConstructScreen::PartPosition* ConstructScreen::FindEntry(const GridPartInfo& partInfo)
{
    const auto list = _availablePartsByType.find(partInfo.Part().Type());
    if (list == _availablePartsByType.end()) return nullptr;
    for (PartPosition& entry : list->second)
        if (entry.PartInfo->Part().Id() == partInfo.Part().Id()) return &entry;
    return nullptr;
}

// Appends an entry to the list of its type. A definition has one entry and so one cell: should
// a list (or a damaged store) name it again, the units join the entry it has.
void ConstructScreen::AddPart(const GridPartInfo& partInfo, std::int32_t quantity, const char* source)
{
    if (PartPosition* entry = FindEntry(partInfo)) {
        Log::Warn("garage: {} names '{}' again; its {} unit(s) join the entry it has", source, partInfo.Part().Id(),
                  quantity);
        entry->Quantity = SaturatingAdd(entry->Quantity, quantity);
        return;
    }
    _availablePartsByType[partInfo.Part().Type()].emplace_back(partInfo, quantity);
}

void ConstructScreen::LoadParts()
{
    const std::string key(PlayerPrefsService::AvailableSavedParts.Name);
    const auto records = ReadRecords<SerializedPartData>(
        key, PlayerPrefsService::GetStringValue(PlayerPrefsService::AvailableSavedParts));
    const bool isNewLevel = PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsNewLevel);
    for (const SerializedPartData& record : records) {
        const GridPartInfo* part = FindPart(record.ID);
        if (!part) {
            Log::Warn("garage: \"{}\" record for '{}' skipped, no such part", key, record.ID);
            continue;
        }
        // Cargo from the previous level does not carry over into a new one (on a retry it stays).
        if (isNewLevel && part->Part().Type() == PartType::Cargo) continue;
        std::int32_t quantity = record.Quantity;
        if (quantity < 0) {
            Log::Warn("garage: \"{}\" record for '{}' has {} units; read as 0", key, record.ID, quantity);
            quantity = 0;
        }
        AddPart(*part, quantity, "the stored inventory");
    }

    if (!PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsNewPartsAdded)) return;
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, false);
    const std::string addedKey(PlayerPrefsService::AddedParts.Name);
    const auto added = ReadRecords<SerializedPartData>(
        addedKey, PlayerPrefsService::GetStringValue(PlayerPrefsService::AddedParts));
    for (const SerializedPartData& record : added) {
        const GridPartInfo* part = FindPart(record.ID);
        if (!part) {
            Log::Warn("garage: \"{}\" record for '{}' skipped, no such part", addedKey, record.ID);
            continue;
        }
        // Each grant is one more unit of a part the player has, or a new entry with its count.
        if (PartPosition* entry = FindEntry(*part)) {
            entry->Quantity = SaturatingAdd(entry->Quantity, 1);
            continue;
        }
        std::int32_t quantity = record.Quantity;
        if (quantity < 0) {
            Log::Warn("garage: \"{}\" record for '{}' has {} units; read as 0", addedKey, record.ID, quantity);
            quantity = 0;
        }
        _availablePartsByType[part->Part().Type()].emplace_back(*part, quantity);
    }
}

void ConstructScreen::FirstTimeLoad()
{
    for (const PartPosition& entry : _firstTimeParts)
        if (entry.PartInfo) AddPart(*entry.PartInfo, entry.Quantity, "the starting inventory");
}

void ConstructScreen::AddCargoObjectives()
{
    if (_cargoObjectives.empty()) {
        Log::Error("garage: a new level began but no cargo objectives are set; no cargo is added");
        return;
    }
    const auto count = static_cast<std::int64_t>(_cargoObjectives.size());
    const std::int64_t level = PlayerPrefsService::GetIntValue(PlayerPrefsService::Level);
    // Level 1 takes the first objective and the list repeats; a damaged level below 1 wraps
    // the same way instead of indexing before the list.
    const std::int64_t index = ((level - 1) % count + count) % count;
    for (const PartPosition& entry : _cargoObjectives[static_cast<std::size_t>(index)].Cargos())
        if (entry.PartInfo) AddPart(*entry.PartInfo, entry.Quantity, "the level's cargo objective");
}

void ConstructScreen::FirstTimeSetUpgradeInfo()
{
    for (const auto& [id, part] : _partById) part->Part().SetUpgradeLevel(0);
}

void ConstructScreen::LoadUpgradeInfo()
{
    // The definitions keep their level in memory across scene loads; one that no record names
    // must not keep a level bought in a scene whose records were never stored.
    FirstTimeSetUpgradeInfo();
    const std::string key(PlayerPrefsService::UpgradeInfo.Name);
    for (const UpgradeInfo& record :
         ReadRecords<UpgradeInfo>(key, PlayerPrefsService::GetStringValue(PlayerPrefsService::UpgradeInfo))) {
        const GridPartInfo* part = FindPart(record.PartId());
        if (!part) {
            Log::Warn("garage: \"{}\" record for '{}' skipped, no such part", key, record.PartId());
            continue;
        }
        part->Part().SetUpgradeLevel(record.UpgradeLevel());
    }
}

std::string ConstructScreen::SerializeParts() const
{
    std::vector<SerializedPartData> records;
    records.reserve(_partCells.size());
    for (std::size_t i = 0; i < _partCells.size(); ++i) {
        const ConstructPartCell* cell = _partCells[i].Get();
        if (cell && cell->PartToSpawn())
            records.emplace_back(cell->PartToSpawn()->Part().Id(), cell->AvailableQuantity());
        else records.push_back(_setUpRecords[i]);  // a cell cannot die before the screen; were it gone, keep its units
    }
    return Json::WriteList(records);
}

std::string ConstructScreen::SerializeUpgradeInfo() const
{
    std::vector<UpgradeInfo> records;
    records.reserve(_partById.size());
    for (const GridPartInfo* entry : _allParts) {
        // Only the entry each ID is known by (a repeated ID was left out at set-up).
        if (!entry || FindPart(entry->Part().Id()) != entry) continue;
        records.emplace_back(entry->Part().Id(), entry->Part().UpgradeLevel());
    }
    return Json::WriteList(records);
}

void ConstructScreen::WriteParts(const std::string& text)
{
    if (!_menuBuilt) {
        Log::Error("garage: the menu was never made; the stored inventory is left as it was");
        return;
    }
    PlayerPrefsService::SetStringValue(PlayerPrefsService::AvailableSavedParts, text);
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::AvailablePartsSaved, true);
}

void ConstructScreen::WriteUpgradeInfo()
{
    if (!_constructed) return;
    PlayerPrefsService::SetStringValue(PlayerPrefsService::UpgradeInfo, SerializeUpgradeInfo());
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::WasUpgradeInfoSaved, true);
}

void ConstructScreen::SaveStore(const char* when)
{
    if (!PlayerPrefs::Save()) Log::Error("garage: saving the store when {} failed; the changes stay pending", when);
}

}  // namespace bc
