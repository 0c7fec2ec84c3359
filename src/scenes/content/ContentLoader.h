#pragma once
// Reads the content folder into GameContent, once, before the first scene: the part
// definitions with their templates (parts.json, see PartContentLoader.h), the garage's
// settings records and menu (garage.json, GarageContentLoader.h), the lootboxes' contents
// (lootboxes.json, LootboxContentLoader.h), how the vehicle drives (vehicle.json,
// VehicleContentLoader.h), the levels with their pickups, scenery and run settings
// (levels.json, LevelContentLoader.h) and the publisher SDK's settings asset
// (TarvixSettings.json, TarvixSettingsContentLoader.h). content/README.md describes the files.
//
// Content is edited by hand, so the loader checks everything a scene would otherwise trip over
// later: types and ranges of every member, unknown or repeated members (usually typos), unique
// ids without ';' (saved layouts join records with it), shapes that match their size, a
// starter layout that fits the grid and makes a vehicle that can start, and inventory lists
// that the garage can keep without losing a unit.
#include <string>

namespace bc {

struct GameContent;

namespace ContentFiles {
inline constexpr const char* Parts = "parts.json";
inline constexpr const char* Garage = "garage.json";
inline constexpr const char* Lootboxes = "lootboxes.json";
inline constexpr const char* Levels = "levels.json";
inline constexpr const char* Vehicle = "vehicle.json";
inline constexpr const char* TarvixSettings = "TarvixSettings.json";
}  // namespace ContentFiles

// Fills `out` from the folder `dir` (and sets out.directory). On failure `out` holds nothing
// loaded and `error` is one line naming the file, the JSON path and the problem, e.g.
//   content/parts.json: parts[3].upgrades: needs at least one level
// Never throws.
bool LoadContent(const std::string& dir, GameContent& out, std::string& error);

}  // namespace bc
