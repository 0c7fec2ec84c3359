// The lootbox scene's looks in lootboxes.json: a small valid scene reads back as written, and
// each way of breaking it stops the load with one line naming the member and the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenes/GameContent.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/content/SmallContent.h"
#include "support/CaseName.h"

namespace bc {
namespace {

// SmallLootboxes with a scene: a one-piece body and a hinged lid, a drop and an opening.
const std::string SceneLootboxes = R"({
  "boxes": [["wheel", "block"]],
  "randomPool": [{"part": "block", "weight": 2}, {"part": "wheel", "weight": 1}],
  "scene": {
    "camera": {"position": [0, 3, -9], "rotation": [15, 0, 0], "fieldOfView": 45, "background": "#102030"},
    "light": {"rotation": [45, 30, 0], "intensity": 1.1},
    "floorColor": "#405060",
    "box": {
      "position": [0, 7, 2],
      "parts": [
        {"name": "Body", "pieces": [{"mesh": "box", "scale": [2, 1, 1], "color": "#a86834"}]},
        {"name": "Lid", "position": [0, 1, 0.5], "pieces": [{"mesh": "box", "position": [0, 0.1, -0.5], "color": "#8c5428"}]}
      ],
      "clips": {
        "Drop": [{"property": "move", "value": [0, -7, 0], "duration": 0.4, "ease": "inQuad"}],
        "Open": [{"path": "Lid", "property": "rotate", "value": [110, 0, 0], "at": 0.2, "duration": 0.3, "loops": 2, "yoyo": true}]
      }
    },
    "fadeInTime": 0.3,
    "dropTime": 0.6,
    "items": {"origin": [0, 1, 2], "endPoint": [0, 1.5, -2], "rowLength": 5, "moveHeight": 2, "moveDuration": 0.7,
              "itemSize": 0.9}
  }
})";

// Writes the small content into the caller's directory and loads it from there, so a test varies
// only the text of lootboxes.json. Both results go to the caller: content is filled in place
// because loaded records hold pointers into that same object, which a copy would leave aimed at
// the old one, and dir stays with the test so that it can still build the file's path after a
// failed load.
bool Load(const std::string& lootboxes, GameContent& content, std::string& error, test::TempDir& dir)
{
    // The lootboxes text is the last argument, so the four before it have to be spelled out, each
    // with its usual small version.
    test::WriteSmallContent(dir, test::SmallParts, test::SmallGarage, test::SmallLevels, test::SmallVehicle, lootboxes);
    return LoadContent(dir.path(), content, error);
}

// Checks one value or more from most parts of the scene, mixing members the JSON gives with
// members it leaves out, so that both the reading and the defaults are covered.
TEST(LootboxSceneContentTest, ASceneReadsBackAsWritten)
{
    test::TempDir dir;
    GameContent content;
    std::string error;
    ASSERT_TRUE(Load(SceneLootboxes, content, error, dir)) << error;
    const LootboxSceneContent& scene = content.lootboxes.scene;
    EXPECT_EQ(scene.cameraPosition, Vector3(0, 3, -9));
    // "#102030" read as hex pairs: 0x10 is 16, 0x20 is 32, 0x30 is 48.
    EXPECT_EQ(scene.background, Color::Rgb(16, 32, 48));
    // An assert, because the lines below index the vector, and reading past its end would be
    // undefined.
    ASSERT_EQ(scene.boxParts.size(), 2u);
    EXPECT_EQ(scene.boxParts[1].name, "Lid");
    // The part's own position, not that of the piece inside it, which is [0, 0.1, -0.5].
    EXPECT_EQ(scene.boxParts[1].position, Vector3(0, 1, 0.5f));
    ASSERT_EQ(scene.boxClips.size(), 2u);
    EXPECT_EQ(scene.boxClips[0].first, "Drop");
    const AnimationTrack& open = scene.boxClips[1].second.tracks.at(0);
    EXPECT_EQ(open.path, "Lid");
    EXPECT_EQ(open.property, AnimationTrack::Property::Rotate);
    EXPECT_EQ(open.loops, 2);
    EXPECT_EQ(open.loopType, LoopType::Yoyo);
    // The length counts the start offset and both loops: 0.2 + 2 * 0.3 = 0.8. A yoyo's way back is
    // thus a loop of its own, not a second half of one.
    EXPECT_FLOAT_EQ(scene.boxClips[1].second.Length(), 0.8f);
    EXPECT_EQ(open.ease, kDefaultEase) << "unset, a track eases as every tween does";
    EXPECT_FLOAT_EQ(scene.dropTime, 0.6f);
    // Neither startDelay nor delay appears in the JSON, so these two lines pin the defaults.
    EXPECT_FLOAT_EQ(scene.startDelay, 1.0f) << "the delays keep their usual values unless given";
    EXPECT_FLOAT_EQ(scene.delay, 0.5f);
    EXPECT_FLOAT_EQ(scene.itemSize, 0.9f);
}

// One edit to the valid scene and the error it must cause. The text in what also feeds the test's
// name, and gtest needs those names to be unique within the suite.
struct BrokenScene {
    const char* what;
    const char* from;
    const char* to;
    const char* message;  // after "<file>: "
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BrokenScene.
// Without it, a failure would show the struct as raw bytes.
void PrintTo(const BrokenScene& c, std::ostream* os) { *os << c.what; }

class LootboxSceneContentBrokenTest : public ::testing::TestWithParam<BrokenScene> {};

// Makes one replacement in a copy of the valid scene, loads the result and compares the whole
// error, so extra text or a second line fails too.
TEST_P(LootboxSceneContentBrokenTest, GivesOneLineNamingTheMemberAndTheFault)
{
    const BrokenScene& c = GetParam();
    std::string text = SceneLootboxes;
    // Only the first match is replaced, so from must be long enough to hit the right place:
    // {"mesh": "box", "scale" picks the body's piece, since the lid's has a position after its
    // mesh.
    const auto at = text.find(c.from);
    // Stops a case whose text has drifted from the scene; otherwise replace would throw on npos.
    ASSERT_NE(at, std::string::npos) << "the scene no longer has: " << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    test::TempDir dir;
    GameContent content;
    std::string error;
    // Not an assert, so if the load wrongly succeeds the error text is still compared and shown.
    EXPECT_FALSE(Load(text, content, error, dir));
    EXPECT_EQ(error, dir.File("lootboxes.json") + ": " + c.message);
}

// Each from must match the scene character for character, line breaks and indents included, and
// the edited text must still parse as JSON, which is why removing a member takes its trailing
// comma along. Some edits break two things and so pin the order of the checks: renaming "Drop" to
// "Fall" also leaves Drop missing, yet the unknown member is reported; renaming the lid to "Body"
// also leaves the Open track without its part, yet the repeated name comes first.
const BrokenScene brokenScenes[] = {
    {"no camera", R"("camera": {"position": [0, 3, -9], "rotation": [15, 0, 0], "fieldOfView": 45, "background": "#102030"},)",
     "", "scene.camera: missing"},
    {"flat field of view", R"("fieldOfView": 45)", R"("fieldOfView": 0)", "scene.camera.fieldOfView: must be greater than 0, got 0"},
    {"fish-eye field of view", R"("fieldOfView": 45)", R"("fieldOfView": 179)",
     "scene.camera.fieldOfView: must be below 170 degrees, got 179"},
    {"colour without its hash", R"("floorColor": "#405060")", R"("floorColor": "405060")",
     R"(scene.floorColor: expected a colour "#rrggbb" or "#rrggbbaa", got "405060")"},
    {"no box parts", R"("parts": [
        {"name": "Body", "pieces": [{"mesh": "box", "scale": [2, 1, 1], "color": "#a86834"}]},
        {"name": "Lid", "position": [0, 1, 0.5], "pieces": [{"mesh": "box", "position": [0, 0.1, -0.5], "color": "#8c5428"}]}
      ])",
     R"("parts": [])", "scene.box.parts: needs at least one part: the box must show"},
    {"a piece without its colour", R"("scale": [2, 1, 1], "color": "#a86834")", R"("scale": [2, 1, 1])",
     "scene.box.parts[0].pieces[0].color: missing"},
    {"an unknown mesh", R"({"mesh": "box", "scale")", R"({"mesh": "cube", "scale")",
     R"(scene.box.parts[0].pieces[0].mesh: unknown mesh "cube" (one of box, cylinder, sphere, plane))"},
    {"two parts of one name", R"({"name": "Lid")", R"({"name": "Body")",
     R"(scene.box.parts[1].name: "Body" names two parts of the box)"},
    {"no drop", R"("Drop": [{"property": "move", "value": [0, -7, 0], "duration": 0.4, "ease": "inQuad"}],)", "",
     "scene.box.clips.Drop: missing"},
    {"a trigger the scene never fires", R"("Drop": [)", R"("Fall": [)", "scene.box.clips.Fall: unknown member"},
    {"a clip of nothing", R"([{"path": "Lid", "property": "rotate", "value": [110, 0, 0], "at": 0.2, "duration": 0.3, "loops": 2, "yoyo": true}])",
     "[]", "scene.box.clips.Open: needs at least one track"},
    {"a track on no part", R"("path": "Lid")", R"("path": "Lip")",
     R"(scene.box.clips.Open[0].path: "Lip" is no part of the box ("" moves the whole box))"},
    {"an unknown property", R"("property": "move")", R"("property": "slide")",
     R"(scene.box.clips.Drop[0].property: unknown property "slide" (one of move, rotate, scale))"},
    {"an unknown ease", R"("ease": "inQuad")", R"("ease": "bounce")",
     R"(scene.box.clips.Drop[0].ease: unknown ease "bounce" (one of linear, inQuad, outQuad, inOutQuad, inOutSine, outBack, inOutFlash))"},
    {"a track that never ends", R"("loops": 2)", R"("loops": -1)",
     "scene.box.clips.Open[0].loops: must be a whole number from 1 to 100, got -1"},
    {"time running backwards", R"("duration": 0.4)", R"("duration": -0.4)",
     "scene.box.clips.Drop[0].duration: must be at least 0, got -0.4"},
    {"a drop that takes a year", R"("dropTime": 0.6)", R"("dropTime": 31536000)",
     "scene.dropTime: must be at most 86400 seconds, got 31536000"},
    {"items of no size", R"("itemSize": 0.9)", R"("itemSize": 0)", "scene.items.itemSize: must be greater than 0, got 0"},
    {"typo of an items member", R"("moveHeight": 2)", R"("moveHight": 2)", "scene.items.moveHight: unknown member"},
};

// Each row becomes a test of its own, named from its what, so one broken case neither hides nor
// stops the others.
INSTANTIATE_TEST_SUITE_P(Cases, LootboxSceneContentBrokenTest, ::testing::ValuesIn(brokenScenes),
                         [](const testing::TestParamInfo<BrokenScene>& p) { return test::CaseName(p.param.what); });

}  // namespace
}  // namespace bc
