// The content loader: the shipped folder loads and makes sense, and broken content gives one
// line naming the file, the member and the problem, never a crash or half-loaded content.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "scenes/GameContent.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/content/SmallContent.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace bc {
namespace {

// Runs LoadContent on real folders and judges it by two results: the GameContent it fills and the
// error text it gives. One test loads the shipped folder, another a small built-in set whose
// values are known. The failing tests write that small set to a temporary folder with one text
// swapped or a file removed, and expect one exact complaint. The edits are plain text
// replacements, so the tables depend on the exact wording of the small content, and a row whose
// text is no longer found fails before anything is loaded.
TEST(ContentLoaderTest, TheShippedContentLoadsAndMakesAStartableGarage)
{
    // One object takes both loads, so the counts and addresses checked further down are those of
    // the second load. Had the second one appended, the part ids would appear twice and the
    // objective count would drift from the level count.
    GameContent content;
    std::string error;
    // Twice: loading again replaces what was there instead of adding to it.
    ASSERT_TRUE(LoadContent(BOLTCART_SOURCE_CONTENT_DIR, content, error)) << error;
    ASSERT_TRUE(LoadContent(BOLTCART_SOURCE_CONTENT_DIR, content, error)) << error;

    // These are assertions, not expectations, because the loop below uses one index for the three
    // lists. If partTemplates or gridParts were shorter than parts, the loop would read past their
    // end.
    ASSERT_GE(content.parts.size(), 12u);
    ASSERT_EQ(content.partTemplates.size(), content.parts.size());
    ASSERT_EQ(content.gridParts.size(), content.parts.size());
    std::set<PartType> types;
    for (std::size_t i = 0; i < content.parts.size(); ++i) {
        const PartInfo& part = content.parts[i];
        types.insert(part.Type());
        // Compares addresses, not values: a template and a grid part must point at the very
        // PartInfo in content.parts with the same index. A loader that took these pointers while
        // the list was still growing, or that kept copies, would fail here even with equal values.
        EXPECT_EQ(content.partTemplates[i].info, &part);
        EXPECT_EQ(&content.gridParts[i].Part(), &part);
        EXPECT_GE(part.UpgradeCount(), 3u) << part.Id();
        EXPECT_LE(part.UpgradeCount(), 5u) << part.Id();
        // Starts at 2 because the first comparison is level 2 against level 1. Level 0 is what a
        // part begins with and may come without a cost, as the small content's crate shows. With
        // four levels the loop checks 2 against 1, then 3 against 2.
        for (std::size_t level = 2; level < part.UpgradeCount(); ++level)
            EXPECT_GT(part.UpgradeStats()[level].Cost(), part.UpgradeStats()[level - 1].Cost()) << part.Id() << " level " << level;
        EXPECT_FALSE(part.HasUpgradeLevel()) << "a fresh load has no level set";
    }
    // The set keeps one entry per type, however many parts share it, so 5 means that Block, Cargo,
    // Wheel, Cabin and Energy are each present at least once. A new part type changes this number.
    EXPECT_EQ(types.size(), 5u) << "every kind of part is offered";

    // The three are tested as pointers and dereferenced right after, so a missing one has to end
    // the test here.
    ASSERT_TRUE(content.settings.gridConstructor && content.settings.partSpawner && content.settings.partMover);
    const GridPartSpawner::Settings& spawner = *content.settings.partSpawner;
    EXPECT_EQ(spawner.MainPrefab().info->Type(), PartType::Cabin);
    // Equal counts are enough to show that no part is left out: the loader refuses an id that is
    // listed twice or is not in parts.json, so a list as long as the parts names each of them
    // once.
    EXPECT_EQ(spawner.AvailableParts().size(), content.parts.size());
    EXPECT_GE(spawner.TutorialBuild().size(), 5u);
    // The cell size can be read in two places, from the cell template and from the grid settings.
    // The comparison is exact because both should hold the same value, not two values worked out
    // separately.
    EXPECT_EQ(content.settings.gridConstructor->CellPrefab().cellSize, content.settings.gridConstructor->CellSize());

    // Both are taken at (level number - 1) mod their count, so with as many objectives as
    // levels every level hands out the same cargo each time round.
    ASSERT_TRUE(content.settings.levelSpawner);
    // With 3 objectives for 2 levels, level numbers 1 and 3 would both play the first level but
    // hand out objectives 0 and 2, so the cargo of a level would change from one round to the
    // next.
    EXPECT_EQ(content.garageMenu.cargoObjectives.size(), content.settings.levelSpawner->Levels().size());
}

// One row is one edit of the small content and the complaint it must cause. The members are plain
// pointers to string literals, which live as long as the program, so rows can be copied freely.
// None of them may be null, since the test reads them without asking.
struct BrokenCase {
    // Also becomes the name of the test, so two rows must not share a text: gtest refuses
    // duplicate names within one suite.
    const char* what;
    // Has to be one of the six names the test knows. Its lookup ends in a plain else, so a
    // misspelt name would send the edit to the vehicle text.
    const char* file;  // the file changed and named in the message
    const char* from;  // text replaced in the small content ("" deletes the file)
    // May be empty, which cuts the text out: the missing-member row removes the block's name this
    // way.
    const char* to;
    const char* message;  // after "<file>: "; a trailing '*' matches any rest of the line
};

// Indices in the messages follow the order of the small content: parts 0 to 3 are cabin, block,
// wheel and crate. Only the first match of a row's text is replaced, so it must be long enough to
// hit the intended place. Cells in messages are worked out from the pivot: the crate covers its
// pivot and the cell one to the right, so at [3, 2] it also needs [4, 2], while a grid 4 wide ends
// at column 3. A row should break one rule only, or another complaint may come first.
const BrokenCase BrokenCases[] = {
    {"parts file missing", "parts.json", "", "", "not found"},
    {"not JSON", "parts.json", R"("parts": [)", R"("parts": [,)", "parse error at line 2, column 13: *"},
    {"member given twice", "parts.json", R"("weight": 0.5, "durability": 4})", R"("weight": 0.5, "weight": 0.6, "durability": 4})",
     "parts[1].upgrades[0].weight: appears twice in the same object"},
    {"missing member", "parts.json", R"("name": "Block", )", "", "parts[1].name: missing"},
    {"ill-typed member", "parts.json", R"("durability": 4})", R"("durability": "4"})",
     R"(parts[1].upgrades[0].durability: expected a number, got "4")"},
    {"typo of an optional member", "parts.json", R"("isAllowedToRotate": true)", R"("isAllowedToRotat": true)",
     "parts[1].template.isAllowedToRotat: unknown member"},
    {"unknown part type", "parts.json", R"("type": "Block")", R"("type": "Blok")",
     R"(parts[1].type: unknown part type "Blok" (one of Block, Cargo, Wheel, Cabin, Energy))"},
    {"duplicate id", "parts.json", R"("id": "crate")", R"("id": "block")",
     R"(parts[3].id: "block" is already the id of another part)"},
    {"id with the record separator", "parts.json", R"("id": "block")", R"("id": "blo;ck")",
     R"(parts[1].id: "blo;ck" contains ';', which separates stored records)"},
    {"no upgrade level", "parts.json", R"("upgrades": [{"weight": 0.4, "durability": 3}])", R"("upgrades": [])",
     "parts[3].upgrades: needs at least one level"},
    {"free upgrade reads as the last level", "parts.json", R"("cost": 60)", R"("cost": 0)",
     "parts[1].upgrades[1].cost: must be greater than 0 (a cost of 0 reads as the last level)"},
    {"shape with no cells", "parts.json", R"("type": "Block", "size": [1, 1])", R"("type": "Block", "size": [0, 1])",
     "parts[1].size: needs at least one cell in each direction, got [0, 1]"},
    {"size that is not the shape", "parts.json", R"("type": "Cargo", "size": [2, 1])", R"("type": "Cargo", "size": [1, 1])",
     "parts[3].size: is [1, 1] but the template's cells span [2, 1]"},
    {"pivot listed as another cell", "parts.json", R"("additionalDimensions": [[1, 0]])", R"("additionalDimensions": [[1, 0], [0, 0]])",
     "parts[3].template.additionalDimensions[1]: [0, 0] is the pivot cell, which every part has already"},
    {"connection point on the part itself", "parts.json", R"("connectionPoints": [[0, -1], [-1, 0], [2, 0]])",
     R"("connectionPoints": [[0, -1], [1, 0], [2, 0]])",
     "parts[3].template.connectionPoints[1]: [1, 0] is one of the part's own cells; connection points name neighbour cells"},
    {"no connection point", "parts.json", R"("connectionPoints": [[0, 1]])", R"("connectionPoints": [])",
     "parts[2].template.connectionPoints: needs at least one connection point"},
    {"offset that is not a cell", "parts.json", R"("connectionPoints": [[0, 1]])", R"("connectionPoints": [[0, 1.5]])",
     "parts[2].template.connectionPoints[0][1]: expected a whole number, got 1.5"},
    {"model that cannot show the looks", "parts.json", R"({"mesh": "box", "position": [0, 0.4, 0], "scale": [0.8, 0.05, 0.6]},)", "",
     "parts[2].template.model: needs at least one piece without a colour of its own, to show the part's looks"},
    {"bad colour", "parts.json", R"("unconnected": "#ff0000")", R"("unconnected": "#ff000")",
     R"(parts[0].template.looks.unconnected: expected a colour "#rrggbb" or "#rrggbbaa", got "#ff000")"},
    {"no collider", "parts.json", R"("colliders": [{"shape": "box", "center": [0.5, 0, 0], "size": [2, 1, 0.8]}])",
     R"("colliders": [])", "parts[3].template.colliders: needs at least one collider"},
    {"wheel without brakes", "parts.json", R"(, "breakingTorque": 400)", "", "parts[2].breakingTorque: missing"},
    {"wheel values on a block", "parts.json", R"("timePressToDrag": 0.3, )", R"("timePressToDrag": 0.3, "wheel": {"radius": 1}, )",
     "parts[1].template.wheel: only parts of type Wheel have wheel values"},
    {"sphere with a size", "parts.json", R"("radius": 0.35}])", R"("radius": 0.35, "size": [1, 1, 1]}])",
     "parts[2].template.colliders[0].size: a sphere has a radius, not a size"},

    {"garage file missing", "garage.json", "", "", "not found"},
    {"grid without cells", "garage.json", R"("rect": [4, 3])", R"("rect": [4, 0])",
     "grid.rect: needs at least one column and one row, got [4, 0]"},
    {"gap as wide as the cell", "garage.json", R"("gap": 0.1)", R"("gap": 1)", "grid.cell.gap: must be below 1, the whole cell"},
    {"main part that is no cabin", "garage.json", R"("mainPart": "cabin")", R"("mainPart": "block")",
     R"(spawner.mainPart: "block" is a Block part; the main part must be a Cabin)"},
    {"main part not available", "garage.json", R"("availableParts": ["cabin", )", R"("availableParts": [)",
     R"(spawner.availableParts: must list the main part "cabin")"},
    {"kind listed twice", "garage.json", R"("wheel", "crate"])", R"("wheel", "crate", "wheel"])",
     R"(spawner.availableParts[4]: "wheel" is listed twice)"},
    {"unknown id in the starter layout", "garage.json", R"({"part": "block", "cell": [1, 1]})", R"({"part": "blok", "cell": [1, 1]})",
     R"(spawner.starterLayout[1].part: unknown part "blok" (not in parts.json))"},
    {"starter part not available", "garage.json", R"("wheel", "crate"])", R"("wheel"])",
     R"(spawner.starterLayout[3].part: "crate" is not in spawner.availableParts, so a saved layout could not name it)"},
    {"starter part off the grid", "garage.json", R"({"part": "crate", "cell": [1, 2]})", R"({"part": "crate", "cell": [3, 2]})",
     "spawner.starterLayout[3]: crate at [3, 2] covers cell [4, 2], outside the 4 x 3 grid"},
    {"starter parts overlapping", "garage.json", R"({"part": "crate", "cell": [1, 2]})", R"({"part": "crate", "cell": [0, 1]})",
     "spawner.starterLayout[3]: crate at [0, 1] covers cell [1, 1], already taken by starterLayout[1]"},
    {"starter part not connected", "garage.json", R"({"part": "wheel", "cell": [1, 0]})", R"({"part": "wheel", "cell": [3, 0]})",
     "spawner.starterLayout[2]: wheel at [3, 0] is not connected to the cabin"},
    {"starter layout without cargo", "garage.json", R"(, {"part": "crate", "cell": [1, 2]})", "",
     "spawner.starterLayout: needs a Cargo part: a vehicle without cargo does not start"},
    {"starter layout without its cabin", "garage.json", R"({"part": "cabin", "cell": [2, 1]}, )", "",
     "spawner.starterLayout: needs the main part, or the first vehicle cannot be assembled"},
    {"menu without a tab", "garage.json", R"("menuOrder": ["Cargo", "Block", "Wheel", "Cabin"])", R"("menuOrder": [])",
     "menu.menuOrder: needs at least one part type, or the menu has no tab"},
    {"menu tab that is no part type", "garage.json", R"("Block", "Wheel", )", R"("Block", "Wheels", )",
     R"(menu.menuOrder[2]: unknown part type "Wheels" (one of Block, Cargo, Wheel, Cabin, Energy))"},
    {"menu tab twice", "garage.json", R"("Wheel", "Cabin"])", R"("Wheel", "Cabin", "Block"])",
     "menu.menuOrder[4]: Block is listed twice; each type has one tab"},
    {"unknown id in the starting inventory", "garage.json", R"({"part": "block", "quantity": 2})",
     R"({"part": "blok", "quantity": 2})", R"(menu.firstTimeParts[0].part: unknown part "blok" (not in parts.json))"},
    {"starting with no units", "garage.json", R"({"part": "block", "quantity": 2})", R"({"part": "block", "quantity": 0})",
     "menu.firstTimeParts[0].quantity: must be at least 1, got 0"},
    {"kind twice in the starting inventory", "garage.json", R"({"part": "wheel", "quantity": 1},)",
     R"({"part": "wheel", "quantity": 1}, {"part": "block", "quantity": 1},)",
     R"(menu.firstTimeParts[2].part: "block" is listed twice; each kind has one entry, one cell)"},
    {"cabin with units in the starting inventory", "garage.json", R"({"part": "cabin", "quantity": 0})",
     R"({"part": "cabin", "quantity": 1})",
     "menu.firstTimeParts[2].quantity: must be 0 for the main part, got 1: it comes with the saved layout, its cell only takes it back when it is dragged off the grid"},
    {"cabin without its cell", "garage.json", R"(,
                              {"part": "cabin", "quantity": 0}])", "]",
     R"(menu.firstTimeParts: has no entry for "cabin" of the starter layout: taken off the grid, it goes back to its cell, and without one it would be lost)"},
    {"cargo in the starting inventory", "garage.json", R"({"part": "wheel", "quantity": 1},)",
     R"({"part": "wheel", "quantity": 1}, {"part": "crate", "quantity": 1},)",
     R"(menu.firstTimeParts[2].part: "crate" is cargo, which the levels hand out (cargoObjectives); a new level drops the cargo left in the inventory)"},
    {"starter part without a cell", "garage.json", R"( {"part": "wheel", "quantity": 1},)", "",
     R"(menu.firstTimeParts: has no entry for "wheel" of the starter layout: taken off the grid, it goes back to its cell, and without one it would be lost)"},
    {"part type without a tab", "garage.json", R"(["Cargo", "Block", "Wheel", "Cabin"])", R"(["Cargo", "Block", "Cabin"])",
     R"(menu.firstTimeParts[1].part: "wheel" (Wheel) has no tab: menu.menuOrder does not list Wheel, so its units would have no cell and be lost at the next save)"},
    {"no cargo objective", "garage.json", R"("cargoObjectives": [[{"part": "crate", "quantity": 1}], [{"part": "crate", "quantity": 2}]])",
     R"("cargoObjectives": [])", "menu.cargoObjectives: needs at least one objective: every new level hands out the cargo of one"},
    {"objective without cargo", "garage.json", R"([{"part": "crate", "quantity": 2}])", "[]",
     "menu.cargoObjectives[1]: needs at least one cargo, or the level could not start"},
    {"objective of no units", "garage.json", R"([{"part": "crate", "quantity": 2}])", R"([{"part": "crate", "quantity": -1}])",
     "menu.cargoObjectives[1][0].quantity: must be at least 1, got -1"},
    {"objective that is no cargo", "garage.json", R"([{"part": "crate", "quantity": 2}])", R"([{"part": "block", "quantity": 2}])",
     R"(menu.cargoObjectives[1][0].part: "block" is no cargo (Block); objectives hand out cargo only)"},
    {"cargo twice in one objective", "garage.json", R"([{"part": "crate", "quantity": 2}])",
     R"([{"part": "crate", "quantity": 2}, {"part": "crate", "quantity": 1}])",
     R"(menu.cargoObjectives[1][1].part: "crate" is listed twice; each kind has one entry, one cell)"},
    {"tip without words", "garage.json", R"("text": "Load the crate!")", R"("text": "")", "menu.cargoTip.text: must not be empty"},
    {"tip fading backwards", "garage.json", R"("showTime": 2)", R"("showTime": -1)",
     "menu.cargoTip.showTime: must be at least 0, got -1"},

    {"lootbox file missing", "lootboxes.json", "", "", "not found"},
    {"unknown id in a box", "lootboxes.json", R"(["wheel", "block"])", R"(["wheel", "blok"])",
     R"(boxes[0][1]: unknown part "blok" (not in parts.json))"},
    {"empty box", "lootboxes.json", R"([["wheel", "block"]])", R"([["wheel", "block"], []])",
     "boxes[1]: needs at least one part: an opened box grants what it holds"},
    {"cargo in a box", "lootboxes.json", R"(["wheel", "block"])", R"(["wheel", "crate"])",
     R"(boxes[0][1]: "crate" is cargo, which the levels hand out; a granted one would have to ride along on the next run)"},
    {"cabin in the random pool", "lootboxes.json", R"({"part": "wheel", "weight": 1})", R"({"part": "cabin", "weight": 1})",
     R"(randomPool[1].part: "cabin" is a Cabin: the main part comes with the saved layout, and the menu never hands out a second one while it is on the grid)"},
    {"weight of nothing", "lootboxes.json", R"({"part": "wheel", "weight": 1})", R"({"part": "wheel", "weight": 0})",
     "randomPool[1].weight: must be a whole number from 1 to 100, got 0"},
    {"kind twice in the random pool", "lootboxes.json", R"({"part": "wheel", "weight": 1}])",
     R"({"part": "wheel", "weight": 1}, {"part": "block", "weight": 1}])",
     R"(randomPool[2].part: "block" is listed twice; give it a higher weight instead)"},
    {"empty random pool", "lootboxes.json", R"([{"part": "block", "weight": 2}, {"part": "wheel", "weight": 1}])", "[]",
     "randomPool: needs at least one part: unlocks past the boxes draw from it"},
    {"random box of nothing", "lootboxes.json", R"("boxes")", R"("itemsPerRandomShuffle": 0, "boxes")",
     "itemsPerRandomShuffle: must be a whole number from 1 to 10, got 0"},

    {"levels file missing", "levels.json", "", "", "not found"},
    {"level of one point", "levels.json", R"("points": [[-8, 0.5], [40, 0.5]])", R"("points": [[-8, 0.5]])",
     "levels[1].points: needs at least two points"},
    {"track running backwards", "levels.json", R"([20, 0.5], [60, 0.5])", R"([20, 0.5], [10, 0.5])",
     "levels[2].points[2]: must lie further along the track than the point before"},
    {"track that misses the garage", "levels.json", R"([[-8, 0.5], [30, 0.5]])", R"([[2, 0.5], [30, 0.5]])",
     "levels[0].points[0]: must start at z -4 or behind, under the garage, where the vehicle is dropped"},
    {"track too high under the garage", "levels.json", R"([[-8, 0.5], [30, 0.5]])", R"([[-8, 3], [30, 0.5]])",
     "levels[0].points[0]: is 3 high under the garage (z up to 6); at most 1.5 leaves room for the vehicle above it"},
    {"NaN is no number", "levels.json", R"([[10, 1.0]])", R"([[10, NaN]])", "parse error at line *"},
    {"number beyond a float", "levels.json", R"([[10, 1.0]])", R"([[10, 1e39]])",
     "levels[0].coins[0][1]: number 1e+39 is out of range"},
    {"no levels to play", "levels.json", R"("levels": ["flat", "gap"])", R"("levels": [])",
     "levelSpawner.levels: needs at least one level"},
    {"unknown tutorial", "levels.json", R"("tutorial": "intro")", R"("tutorial": "intr")",
     R"(levelSpawner.tutorial: unknown level "intr" (not in levels))"},
    {"tutorial among the levels", "levels.json", R"(["flat", "gap"])", R"(["flat", "intro"])",
     R"(levelSpawner.levels[1]: "intro" is the tutorial, which is played on the first launch only)"},
    {"tutorial without its time stop", "levels.json", R"(, "timeStop": 12)", "",
     "levels[0]: is the tutorial, which needs a timeStop: where time stops to teach letting go"},
    {"time stop outside the tutorial", "levels.json", R"([[-8, 0.5], [40, 0.5]],)", R"([[-8, 0.5], [40, 0.5]], "timeStop": 5,)",
     R"(levels[1].timeStop: only the tutorial level stops time (it is "intro"))"},
    {"level id twice", "levels.json", R"({"id": "gap")", R"({"id": "flat")",
     R"(levels[2].id: "flat" is already the id of another level)"},
    {"typo of a level member", "levels.json", R"("canisters": [[0.5, 1.0]])", R"("canister": [[0.5, 1.0]])",
     "levels[1].canister: unknown member"},
    {"pickup in the ground", "levels.json", R"([[10, 1.0]])", R"([[10, 0.3]])",
     "levels[0].coins[0][1]: a height of 0.3 puts the trigger (radius 0.5) into the ground; use at least 0.6"},
    {"pickup beyond the end", "levels.json", R"([[10, 1.0]])", R"([[45, 1.0]])",
     "levels[0].coins[0][0]: 45 lies beyond the end of the track (about 38 units long)"},
    {"line of both kinds", "levels.json", R"("line": [10, 20])", R"("line": [0.5, 20])",
     "levels[1].coins[0].line: mixes a fraction of the track (up to 1) with a distance (above 1); use one kind"},
    {"gap under the garage", "levels.json", R"([[24, 28]])", R"([[2, 5]])",
     "levels[2].gaps[0]: starts before z 6: the vehicle is dropped there"},
    {"gap to the end", "levels.json", R"([[24, 28]])", R"([[24, 59]])",
     "levels[2].gaps[0]: needs 2 units of ground before the end of the track"},
    {"scenery short of a level", "levels.json", R"("to": [0, 3])", R"("to": [0, 1])",
     R"(environments.tiles: cover z -30 to 30, but level "flat" runs from -8 to 40)"},
    {"no levels per environment", "levels.json", R"("levelsPerEnv": 2)", R"("levelsPerEnv": 0)",
     "environments.levelsPerEnv: must be at least 1, got 0"},
    {"unknown trees", "levels.json", R"("trees": "round")", R"("trees": "palm")",
     R"(environments.looks[0].trees: unknown trees "palm" (one of round, pine, cactus))"},
    {"time that does not move", "levels.json", R"("slowEffect": 0.3)", R"("slowEffect": 0)",
     "gameTime.slowEffect: must be greater than 0, got 0"},
    {"vehicle file missing", "vehicle.json", "", "", "not found"},
    {"ground ray on no layer", "vehicle.json", R"("raycastLayers": [8])", R"("raycastLayers": [32])",
     "wheels.raycastLayers[0]: a layer is a whole number from 0 to 31"},
    {"torque bounds the wrong way round", "vehicle.json", R"([-100, 300])", R"([300, -100])",
     "wheels.torqueBounds: the lower bound is above the upper one"},
    {"SDK settings missing", "TarvixSettings.json", "", "", "not found"},
    {"unknown SDK log level", "TarvixSettings.json", R"("Suppress")", R"("Loud")",
     R"(general.tarvixEventsLogLevel: expected one of Suppress, Debug, Verbose, got "Loud")"},
    {"default consent preset unknown", "TarvixSettings.json", R"("defaultGDPR_Preset": "plain")",
     R"("defaultGDPR_Preset": "fancy")", R"(general.defaultGDPR_Preset: no preset of GDPR_presets is named "fancy")"},
    {"consent link to a local file", "TarvixSettings.json", R"("termsOfServiceLink": "")",
     R"("termsOfServiceLink": "file:///etc/passwd")",
     R"(GDPR_presets[0].termsOfServiceLink: a link is empty or starts with http:// or https://, got "file:///etc/passwd")"},
    {"unknown consent requirement", "TarvixSettings.json", R"("DoesNotApply")", R"("Maybe")",
     R"(adMediation.consentRequirement: expected one of Unknown, Applies, DoesNotApply, got "Maybe")"},
    {"SDK key not text", "TarvixSettings.json", R"("sdkKey": "k")", R"("sdkKey": 5)",
     "adMediation.sdkKey: expected a string, got 5"},
};

// gtest finds this by argument type, so it has to stay in the namespace of BrokenCase. Without it
// a failing row would be shown as the raw bytes of its pointers instead of its description.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

// Has no state of its own. It exists so that each row runs as a separate test, and one failing row
// neither stops nor hides the others.
class ContentLoaderBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

// Copies the six small texts, edits or deletes the one the row names, loads the folder and
// compares the error. After that it checks that the content is as empty as before the load. The
// order write, delete, load matters, as the steps below explain.
TEST_P(ContentLoaderBrokenTest, GivesOneLineNamingFileMemberAndProblem)
{
    const BrokenCase& c = GetParam();
    test::TempDir dir;
    // Local copies, so the edit cannot reach the shared texts that other tests use. The five files
    // the row does not name are written unchanged, and the small content loads without error as it
    // is, so a complaint can be traced to the edited file.
    std::string parts = test::SmallParts, garage = test::SmallGarage, levels = test::SmallLevels,
                vehicle = test::SmallVehicle, lootboxes = test::SmallLootboxes, tarvix = test::SmallTarvixSettings;
    // Made a std::string so that the comparisons below compare characters. Between two char
    // pointers, == would compare addresses.
    const std::string file = c.file;
    // Must stay a reference: the edit has to land in the variable that is written to disk below.
    // With a copy the folder would hold the unedited text, and the load would succeed.
    std::string& text = file == "parts.json"            ? parts
                        : file == "garage.json"         ? garage
                        : file == "levels.json"         ? levels
                        : file == "lootboxes.json"      ? lootboxes
                        : file == "TarvixSettings.json" ? tarvix
                                                        : vehicle;
    // Looks at the first character, which is the terminator when the text is empty. An empty text
    // means deletion, which has to wait until the files are written.
    if (*c.from) {
        const auto at = text.find(c.from);
        // Stops the row when its text is gone from the small content. Going on would pass npos to
        // replace, which throws, and the failure would no longer say which text to update.
        ASSERT_NE(at, std::string::npos) << "the small content no longer has: " << c.from;
        // The new text may have another length: "cost": 60 is 10 characters and becomes "cost": 0
        // with 9. The count passed is therefore that of the old text.
        text.replace(at, std::string(c.from).size(), c.to);
    }
    test::WriteSmallContent(dir, parts, garage, levels, vehicle, lootboxes, tarvix);
    // Comes after the write, which would otherwise put the file back. The other five stay in
    // place, so the loader gets as far as missing exactly this one.
    if (!*c.from) std::filesystem::remove(dir.File(c.file));

    // Starts empty, so whatever the checks at the end find in it was put there by the failed load.
    GameContent content;
    std::string error;
    // An expectation, not an assertion: if the load wrongly succeeds, the comparison below still
    // runs and shows what the error held.
    EXPECT_FALSE(LoadContent(dir.path(), content, error));
    // The path in front must be written exactly as dir.File writes it, because the comparison
    // covers the whole line. For the row without levels per environment that is the path of
    // levels.json, a colon and a space, then "environments.levelsPerEnv: must be at least 1, got
    // 0".
    std::string expected = dir.File(c.file) + ": " + c.message;
    // Only a star in last place is a wildcard; anywhere else it would be compared as a character.
    // The rows that use it expect a parse error, where the wording after the position is left
    // open. The emptiness test guards back(), which is undefined on an empty string.
    if (!expected.empty() && expected.back() == '*') {
        expected.pop_back();
        // Cuts the error to the length of the expected start. An error shorter than that is
        // returned whole by substr, so it fails the comparison instead of throwing.
        EXPECT_EQ(error.substr(0, expected.size()), expected);
    } else {
        EXPECT_EQ(error, expected);
    }
    // Exact rows have proved this already, as their messages hold no line break. It matters for
    // the wildcard rows, whose tail was not compared.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Nothing of a failed load stays behind for a scene to point into.
    EXPECT_TRUE(content.parts.empty() && content.partTemplates.empty() && content.gridParts.empty());
    EXPECT_FALSE(content.settings.gridConstructor || content.settings.partSpawner || content.settings.partMover);
    // The same list of checks runs whichever file was broken. A row for the SDK settings must
    // therefore leave no levels either, although its levels.json was fine, and the test need not
    // know in which order the files are read.
    EXPECT_TRUE(content.levels.empty() && content.environments.empty() && content.environment.environments.empty());
    EXPECT_FALSE(content.settings.levelSpawner || content.settings.gameTime);
    // The entries of the inventory and the objectives point into gridParts, which is empty by now.
    // One left behind would point at a part that no longer exists.
    EXPECT_TRUE(content.garageMenu.menuOrder.empty() && content.garageMenu.firstTimeParts.empty() &&
                content.garageMenu.cargoObjectives.empty());
    EXPECT_TRUE(content.lootboxes.boxes.empty() && content.lootboxes.randomPool.empty());
}

// gtest allows only letters, digits and underscores in a test name, while the descriptions have
// spaces and commas, so they go through CaseName first.
INSTANTIATE_TEST_SUITE_P(Cases, ContentLoaderBrokenTest, ::testing::ValuesIn(BrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& param) { return test::CaseName(param.param.what); });

// Joins count copies of piece: Times("[0]", 3) gives "[0][0][0]". A count of zero or less gives an
// empty string.
std::string Times(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// Sizes past what any garage, list or file needs: each is refused with its one line before it
// can cost the game its stack (a parser or printer walking thousands of levels deep), its
// memory or its time (a million grid cells, each an object).
TEST(ContentLoaderTest, ContentPastItsLimitsIsRefusedNamingTheFileAndMember)
{
    // The positions run -8, 1, 2, 3 and so on, rising from point to point at one height, so the
    // list keeps the rules for a track and its length is the only thing wrong with it.
    std::string manyPoints = "[[-8, 0.5]";
    // The bound is inclusive on purpose: 1000 points here and the one above make 1001, one more
    // than a list may hold. With < the list would have 1000 entries and be accepted.
    for (int i = 1; i <= 1000; ++i) manyPoints += ", [" + std::to_string(i) + ", 0.5]";
    manyPoints += "]";
    // The index chains in the messages come from the limit of 32. In a file of bare brackets the
    // outermost is level 1, so the first one too deep, level 33, sits behind 32 indices. Inside a
    // level, the root object, the levels array and the level object already use 3 and points is
    // level 4, so 29 more indices reach 33. The unclosed row expects the same words as the closed
    // one: the depth must be refused before the missing end is noticed.
    const struct {
        const char* what;
        const char* file;
        std::string from;  // replaced in the small content; empty replaces the whole file
        // Takes the place of the matched text, or of the entire file when there is nothing to
        // match.
        std::string to;
        std::string message;  // after "<file>: "
    } cases[] = {
        {"a 1000 x 1000 grid", "garage.json", R"("rect": [4, 3])", R"("rect": [1000, 1000])",
         "grid.rect: [1000, 1000] is too large; at most [32, 32]"},
        {"a part larger than any grid", "parts.json", R"("id": "block", "name": "Block", "type": "Block", "size": [1, 1])",
         R"("id": "block", "name": "Block", "type": "Block", "size": [33, 1])",
         "parts[1].size: [33, 1] is too large; at most [32, 32]"},
        {"200 KB of nested '['", "levels.json", "", Times("[", 200000),
         Times("[0]", 32) + ": nests arrays and objects deeper than 32 levels"},
        {"100,000 levels of nesting that close", "levels.json", "", Times("[", 100000) + Times("]", 100000),
         Times("[0]", 32) + ": nests arrays and objects deeper than 32 levels"},
        {"deep nesting inside a member", "levels.json", R"("points": [[-8, 0.5], [30, 0.5]])",
         R"("points": )" + Times("[", 40) + Times("]", 40), "levels[0].points" + Times("[0]", 29) +
         ": nests arrays and objects deeper than 32 levels"},
        {"a list of 1001 points", "levels.json", R"([[-8, 0.5], [30, 0.5]])", manyPoints,
         "levels[0].points: has 1001 entries; a content list holds at most 1000"},
    };
    // The rows share one test. A failed expectation lets the next row run, but the assertion on a
    // missing text ends the test, and the rows after it are not tried.
    for (const auto& c : cases) {
        // Adds the row's description to failures reported until the end of this pass. The checks
        // below read the same for each row, so a failure would otherwise not say which one it
        // belongs to.
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        std::string parts = test::SmallParts, garage = test::SmallGarage, levels = test::SmallLevels;
        // Rows here name only these three files, and any other name would fall through to the
        // levels. It is a reference for the same reason as in the test above: the edit has to
        // reach the text that is written.
        std::string& text = std::string(c.file) == "parts.json" ? parts : std::string(c.file) == "garage.json" ? garage : levels;
        // An empty text has another meaning here than in BrokenCase: it replaces the whole file
        // and does not delete it.
        if (c.from.empty()) {
            text = c.to;
        } else {
            const auto at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << "the small content no longer has: " << c.from;
            text.replace(at, c.from.size(), c.to);
        }
        test::WriteSmallContent(dir, parts, garage, levels);

        GameContent content;
        std::string error;
        EXPECT_FALSE(LoadContent(dir.path(), content, error));
        // Compared in full, with no wildcard, so an error that echoed the oversized input or ran
        // over several lines would fail too.
        EXPECT_EQ(error, dir.File(c.file) + ": " + c.message);
        // For the rows that break levels.json the parts were in order, yet they must be gone as
        // well: a load is taken whole or not at all.
        EXPECT_TRUE(content.parts.empty() && content.levels.empty());
    }
}

// Pins values that the small content writes out and defaults for what it leaves out. It also
// carries the tests above: because the unedited content loads, an error there is due to the edit.
TEST(ContentLoaderTest, TheSmallContentLoadsWithItsValuesAndDefaults)
{
    test::TempDir dir;
    test::WriteSmallContent(dir);
    GameContent content;
    std::string error;
    ASSERT_TRUE(LoadContent(dir.path(), content, error)) << error;
    // The checks below use indices 0 to 3 directly, for cabin, block, wheel and crate in file
    // order, so any other count has to stop the test.
    ASSERT_EQ(content.parts.size(), 4u);

    const PartInfo& wheel = content.parts[2];
    EXPECT_EQ(wheel.Type(), PartType::Wheel);
    EXPECT_FLOAT_EQ(wheel.Power(), 260.0f) << "base values default to level 0";
    EXPECT_FLOAT_EQ(wheel.BreakingTorque(), 400.0f);
    EXPECT_EQ(wheel.UpgradeStats()[1].Cost(), 90);
    const PartTemplate& wheelTemplate = content.partTemplates[2];
    // The optional is read through -> in the next lines, which is undefined when it is empty.
    ASSERT_TRUE(wheelTemplate.wheel.has_value());
    EXPECT_FLOAT_EQ(wheelTemplate.wheel->radius, 0.35f);
    EXPECT_FLOAT_EQ(wheelTemplate.wheel->spring, 30000.0f);
    // Compared with a default-built object and not with a number, so a changed default needs no
    // change here. The same goes for the drag time in the next line.
    EXPECT_FLOAT_EQ(wheelTemplate.wheel->damper, WheelValues{}.damper) << "omitted wheel values keep their defaults";
    EXPECT_FLOAT_EQ(wheelTemplate.values.timePressToDrag, GridPart::TemplateValues{}.timePressToDrag);
    ASSERT_EQ(wheelTemplate.model.size(), 2u);
    // The first piece has no colour of its own and shows the part's looks; the second keeps a
    // fixed colour. A model needs at least one piece of the first sort, which is why the row that
    // takes the wheel's box out of the table above is refused.
    EXPECT_TRUE(wheelTemplate.model[0].look);
    EXPECT_FALSE(wheelTemplate.model[1].look);
    EXPECT_EQ(wheelTemplate.model[1].mesh, MeshKind::Cylinder);
    EXPECT_EQ(wheelTemplate.model[1].color, Color::Rgb(0x26, 0x26, 0x2b));
    EXPECT_EQ(wheelTemplate.colliders[0].kind, ColliderShape::Kind::Sphere);
    EXPECT_FALSE(content.partTemplates[1].wheel.has_value());
    // The pivot cell is implied and never listed: a crate of size 2 by 1 is the pivot [0, 0] plus
    // this one cell.
    EXPECT_EQ(content.partTemplates[3].values.additionalDimensions, (std::vector<Vector2Int>{{1, 0}}));

    const GridConstructor::Settings& grid = *content.settings.gridConstructor;
    EXPECT_EQ(grid.Rect(), Vector2Int(4, 3));
    EXPECT_FLOAT_EQ(grid.CellPrefab().gap, 0.1f);
    EXPECT_EQ(grid.CellPrefab().color, CellTemplate{}.color) << "an omitted cell colour keeps its default";
    const GridPartSpawner::Settings& spawner = *content.settings.partSpawner;
    // The main part must be the template in the list itself, not an equal copy, hence the address.
    // The starter layout's entries are checked against gridParts in the same way below.
    EXPECT_EQ(&spawner.MainPrefab(), &content.partTemplates[0]);
    // The order is that of the file: cabin at (2, 1), block at (1, 1), wheel at (1, 0), crate at
    // (1, 2). The crate also covers (2, 2), which is the top row of a grid 3 high and lies above
    // the cabin.
    ASSERT_EQ(spawner.TutorialBuild().size(), 4u);
    EXPECT_EQ(&spawner.TutorialBuild()[3].Info(), &content.gridParts[3]);
    EXPECT_EQ(spawner.TutorialBuild()[3].GridPosition(), Vector2Int(1, 2));
    EXPECT_EQ(content.settings.partMover->TouchPositionOffset(), Vector2(0, 60));

    const GarageMenuContent& menu = content.garageMenu;
    // The comparison includes the order, so the tabs must come as the file lists them. Energy has
    // no tab, which is accepted here because no part of that type is in the starting inventory.
    EXPECT_EQ(menu.menuOrder, (std::vector<PartType>{PartType::Cargo, PartType::Block, PartType::Wheel, PartType::Cabin}));
    // The cabin's entry counts although it holds no units. A loader that skipped entries of
    // quantity 0 would give 2 here, and a cabin dragged off the grid would have no cell to return
    // to.
    ASSERT_EQ(menu.firstTimeParts.size(), 3u);
    EXPECT_EQ(menu.firstTimeParts[2].part, &content.gridParts[0]) << "the cabin's empty cell";
    EXPECT_EQ(menu.firstTimeParts[2].quantity, 0);
    EXPECT_EQ(menu.firstTimeParts[0].part, &content.gridParts[1]);
    EXPECT_EQ(menu.firstTimeParts[0].quantity, 2);
    EXPECT_EQ(menu.firstTimeParts[1].part, &content.gridParts[2]);
    // The two objectives match the two playable levels. Level number 4 takes index (4 - 1) mod 2 =
    // 1, the one with two crates.
    ASSERT_EQ(menu.cargoObjectives.size(), 2u);
    ASSERT_EQ(menu.cargoObjectives[1].size(), 1u);
    EXPECT_EQ(menu.cargoObjectives[1][0].part, &content.gridParts[3]);
    EXPECT_EQ(menu.cargoObjectives[1][0].quantity, 2);
    EXPECT_EQ(menu.cargoTipText, "Load the crate!");
    EXPECT_FLOAT_EQ(menu.tipShowTime, 2.0f);

    const LootboxesContent& lootboxes = content.lootboxes;
    ASSERT_EQ(lootboxes.boxes.size(), 1u);
    // A box keeps the order of its file entry, wheel before block, and points at the shared grid
    // parts instead of holding its own.
    EXPECT_EQ(lootboxes.boxes[0], (std::vector<const GridPartInfo*>{&content.gridParts[2], &content.gridParts[1]}));
    // Weights are turned into repeats: block with weight 2 and wheel with weight 1 give three
    // entries, so an even pick from the list finds a block two times in three.
    EXPECT_EQ(lootboxes.randomPool,
              (std::vector<const GridPartInfo*>{&content.gridParts[1], &content.gridParts[1], &content.gridParts[2]}))
        << "each kind as often as its weight";
    EXPECT_EQ(lootboxes.itemsPerRandomShuffle, 3) << "a random box holds three items unless told";
}

}  // namespace
}  // namespace bc
