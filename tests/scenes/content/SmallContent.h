/*
 * Supplies tests with complete game content held as JSON string constants, one per document, which
 * WriteSmallContent writes under fixed file names into a temp dir. A test writes the folder first
 * and only then loads content or composes a game from its path. Each document is a defaulted
 * argument, so a test can replace one and keep the others. The documents refer to each other by
 * part id, and tests compare built objects against numbers in them, so an edit to a default
 * reaches further than its own string.
 */
#pragma once
// A small, valid content folder written into a temp dir: four kinds of part, a 4 × 3 grid
// whose starter layout is the smallest vehicle that can start, a menu and a lootbox for them,
// and three short levels. Tests break one thing in it.
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace bc::test {

// Look colours differ between kinds as well as between roles, so a renderer given another part's
// look fails a comparison. The wheel's second piece is centred on the origin, and it is the one
// that tests expect under the turning model, named Piece1. The crate is the only part of two
// cells: its box is centred at x 0.5 and 2 wide, so it spans -0.5 to 1.5, and a ray at x 1.2 hits
// while one at 2.2 misses.
inline const char* const SmallParts = R"({
  "parts": [
    {"id": "cabin", "name": "Cabin", "type": "Cabin", "size": [1, 1],
     "upgrades": [{"weight": 1, "durability": 8, "energy": 1}],
     "template": {"connectionPoints": [[-1, 0], [1, 0], [0, 1], [0, -1]], "isAllowedToRotate": false,
                  "looks": {"connected": "#00ff00", "unconnected": "#ff0000", "assembled": "#0000ff"},
                  "model": [{"mesh": "box", "scale": [0.9, 0.9, 0.8]}],
                  "colliders": [{"shape": "box", "size": [1, 1, 0.8]}]}},
    {"id": "block", "name": "Block", "type": "Block", "size": [1, 1],
     "upgrades": [{"weight": 0.5, "durability": 4}, {"weight": 0.5, "durability": 5, "cost": 60}],
     "template": {"timePressToDrag": 0.3, "connectionPoints": [[-1, 0], [1, 0], [0, 1], [0, -1]],
                  "isAllowedToRotate": true,
                  "looks": {"connected": "#10ff10", "unconnected": "#ff1010", "assembled": "#e08a3a"},
                  "model": [{"mesh": "box", "scale": [0.92, 0.92, 0.8]},
                            {"mesh": "sphere", "position": [0.3, 0.3, -0.4], "scale": [0.1, 0.1, 0.1], "color": "#5a4634"}],
                  "colliders": [{"shape": "box", "size": [1, 1, 0.8]}]}},
    {"id": "wheel", "name": "Wheel", "type": "Wheel", "size": [1, 1], "breakingTorque": 400,
     "upgrades": [{"weight": 0.5, "durability": 4, "power": 260}, {"weight": 0.5, "durability": 5, "power": 300, "cost": 90}],
     "template": {"connectionPoints": [[0, 1]], "isAllowedToRotate": false,
                  "looks": {"connected": "#20ff20", "unconnected": "#ff2020", "assembled": "#59636e"},
                  "model": [{"mesh": "box", "position": [0, 0.4, 0], "scale": [0.8, 0.05, 0.6]},
                            {"mesh": "cylinder", "rotation": [90, 0, 0], "scale": [0.7, 0.5, 0.7], "color": "#26262b"}],
                  "colliders": [{"shape": "sphere", "center": [0, 0.1, 0], "radius": 0.35}],
                  "wheel": {"radius": 0.35, "spring": 30000}}},
    {"id": "crate", "name": "Crate", "type": "Cargo", "size": [2, 1],
     "upgrades": [{"weight": 0.4, "durability": 3}],
     "template": {"additionalDimensions": [[1, 0]], "connectionPoints": [[0, -1], [-1, 0], [2, 0]],
                  "looks": {"connected": "#30ff30", "unconnected": "#ff3030", "assembled": "#c9a063"},
                  "model": [{"mesh": "box", "position": [0.5, 0, 0], "scale": [1.9, 0.9, 0.8]}],
                  "colliders": [{"shape": "box", "center": [0.5, 0, 0], "size": [2, 1, 0.8]}]}}
  ]
})";

// The line starting with slashes is inside the raw string and reaches the file, so the reader has
// to accept comments. Neighbours join where their connection points meet: the wheel at [1, 0]
// points up to the block at [1, 1], whose right side meets the cabin at [2, 1]. The crate at [1,
// 2] also covers [2, 2], still inside the 4 by 3 grid. menuOrder lists part types, not ids, hence
// "Cargo" for the crate.
inline const char* const SmallGarage = R"({
  // block under the crate, wheel under the block, cabin beside the block
  "grid": {"rect": [4, 3], "cellSize": [1, 1], "cell": {"gap": 0.1}},
  "spawner": {"mainPart": "cabin", "availableParts": ["cabin", "block", "wheel", "crate"],
              "starterLayout": [{"part": "cabin", "cell": [2, 1]}, {"part": "block", "cell": [1, 1]},
                                {"part": "wheel", "cell": [1, 0]}, {"part": "crate", "cell": [1, 2]}]},
  "menu": {"menuOrder": ["Cargo", "Block", "Wheel", "Cabin"],
           "firstTimeParts": [{"part": "block", "quantity": 2}, {"part": "wheel", "quantity": 1},
                              {"part": "cabin", "quantity": 0}],
           "cargoObjectives": [[{"part": "crate", "quantity": 1}], [{"part": "crate", "quantity": 2}]],
           "cargoTip": {"text": "Load the crate!", "showTime": 2}},
  "mover": {"touchPositionOffset": [0, 60]}
})";

// One box; the random pool draws a block twice as often as a wheel, three at a time (default).
inline const char* const SmallLootboxes = R"({
  "boxes": [["wheel", "block"]],
  "randomPool": [{"part": "block", "weight": 2}, {"part": "wheel", "weight": 1}]
})";

// A tutorial and two levels, one with a gap; one look of scenery.
inline const char* const SmallLevels = R"({
  "levelSpawner": {"tutorial": "intro", "levels": ["flat", "gap"]},
  "gameTime": {"slowEffect": 0.3, "slowTime": 1.0},
  "pickups": {"coin": {"radius": 0.5}, "canister": {"radius": 0.6, "effectColor": "#ff6040"}},
  "levels": [
    {"id": "intro", "points": [[-8, 0.5], [30, 0.5]], "timeStop": 12, "coins": [[10, 1.0]]},
    {"id": "flat", "points": [[-8, 0.5], [40, 0.5]],
     "coins": [{"line": [10, 20], "count": 3, "height": 1.0}, {"arc": [0.5, 0.7], "count": 3, "height": 1.0, "rise": 1.0}],
     "canisters": [[0.5, 1.0]]},
    {"id": "gap", "points": [[-8, 0.5], [20, 0.5], [60, 0.5]], "gaps": [[24, 28]]}
  ],
  "environments": {"levelsPerEnv": 2, "cellSize": [24, 30], "tiles": {"from": [-1, -1], "to": [0, 3]},
                   "looks": [{"name": "meadow", "ground": "#6fae5a", "hills": "#5f9e4c", "trees": "round",
                              "foliage": "#2f7d3a", "trunk": "#6b4a2f", "rocks": "#8a8f96", "treeCount": 2}]},
  "ocean": {"rotateTime": 2, "rotationBorders": [-3, 3]}
})";

// Names no part or level, so it can change without touching the other documents.
inline const char* const SmallVehicle = R"({
  "wheels": {"maxSpeed": 10, "fuelConsumption": 0.001, "stuckTime": 2, "stuckDeltaPos": 0.01,
             "groundedThresholdValue": 1.5, "raycastLayers": [8], "torqueBounds": [-100, 300]},
  "centerOfMass": {"offset": [0, 0, 0]}
})";

// The publisher SDK's settings with every member left to its default that may be.
inline const char* const SmallTarvixSettings = R"({
  "general": {"tarvixEventsLogLevel": "Suppress", "defaultGDPR_Preset": "plain"},
  "GDPR_presets": [{"name": "plain", "title": "Privacy", "message": "Ok?", "accept": "Yes", "decline": "No",
                    "termsOfService": "", "privacyPolicy": "", "termsOfServiceLink": "", "privacyPolicyLink": ""}],
  "adMediation": {"sdkKey": "k", "consentRequirement": "DoesNotApply"},
  "attribution": {"appToken": "t", "environment": "Sandbox", "logLevel": "Info"}
})";

inline void WriteFile(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the text is flushed before
    // anything reads the file. Opening truncates, so a second call replaces the old content, and
    // binary mode keeps line ends as they are in the string.
    std::ofstream(path, std::ios::binary) << text;
}

// The documents are positional and all strings, so a swapped pair still compiles. To replace a
// later one, pass the earlier defaults too, as in WriteSmallContent(dir, SmallParts, SmallGarage,
// myLevels).
inline void WriteSmallContent(const TempDir& dir, const std::string& parts = SmallParts,
                              const std::string& garage = SmallGarage, const std::string& levels = SmallLevels,
                              const std::string& vehicle = SmallVehicle, const std::string& lootboxes = SmallLootboxes,
                              const std::string& tarvixSettings = SmallTarvixSettings)
{
    // The garage and the lootboxes use these ids: a replacement without "wheel" leaves the starter
    // layout and the box pointing at a part that is not there.
    WriteFile(dir.File("parts.json"), parts);
    WriteFile(dir.File("garage.json"), garage);
    // Level tests work out positions from the default: "flat" runs from z -8 to 40, so the arc's
    // middle coin at 0.6 belongs at -8 + 0.6 * 48 = 20.8.
    WriteFile(dir.File("levels.json"), levels);
    WriteFile(dir.File("vehicle.json"), vehicle);
    WriteFile(dir.File("lootboxes.json"), lootboxes);
    // Unlike the other five, this name has capitals, which matter on a case-sensitive file system.
    WriteFile(dir.File("TarvixSettings.json"), tarvixSettings);
}

}  // namespace bc::test
