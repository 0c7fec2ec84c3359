// The lootbox scene as the game registers it, driven through the input layer: collect keeps
// the grant whenever it is pressed, the granted parts show as their own models under their
// names, a random box shows its pool's odds, and everything stays on screen.
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistry.h"
#include "grid/GridPartInfo.h"
#include "grid/PartTemplate.h"
#include "lootbox/LootboxItemsMovement.h"
#include "lootbox/LootboxSceneManager.h"
#include "scenes/lootbox/LootboxItemLabel.h"
#include "parts/PartInfo.h"
#include "scenes/GameContent.h"
#include "scenes/ui/UiNames.h"
#include "services/PlayerPrefsService.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

Scene& Active() { return *SceneManager::Instance().activeScene(); }

bool Click(test::HeadlessGame& game, const char* name)
{
    GameObject* object = Active().Find(name);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) return false;
    const Rect r = button->screenRect();
    const Vector2 centre = r.min + r.size * 0.5f;
    UIElement* top = UIRegistry::HitTest(SceneManager::Instance(), centre);
    if (!top || top->gameObject().GetComponentInParent<Button>() != button) return false;
    game.input.Press(centre);
    game.RunFrames(1);
    game.input.Release(centre);
    game.RunFrames(1);
    return true;
}

// A returning player on level 4 whose unlock counter says `skinNumber`, in the lootbox scene.
std::function<void()> Unlocked(int skinNumber)
{
    return [skinNumber] {
        test::HeadlessGame::ReturningPlayer()();
        PlayerPrefs::SetInt("Level", 4);
        PlayerPrefs::SetInt("SkinNumber", skinNumber);
    };
}

void EnterLootbox(test::HeadlessGame& game)
{
    SceneManager::Instance().LoadScene(LootboxSceneIndex);
    game.RunFrames(1);
    ASSERT_EQ(Active().buildIndex(), LootboxSceneIndex);
}

// The scene's first frame has run: the grant is recorded.
void EnterLootboxAndStart(test::HeadlessGame& game)
{
    EnterLootbox(game);
    game.RunFrames(1);
}

LootboxSceneManager& Manager() { return *Active().FindObjectsOfType<LootboxSceneManager>(true).front(); }

TEST(LootboxSceneTest, CollectAtAnyMomentKeepsTheGrantAndMovesOn)
{
    Log::SetLevel(LogLevel::Warn);
    // At once, while the box drops, while the items fly, and with everything at rest.
    for (int frames : {0, 30, 150, 300}) {
        SCOPED_TRACE(frames);
        test::HeadlessGame game(Unlocked(1));
        EnterLootbox(game);
        game.RunFrames(frames);
        ASSERT_TRUE(Click(game, UiNames::CollectButton));
        game.RunFrames(1);
        EXPECT_EQ(Active().buildIndex(), GameSceneIndex);
        game.prefs.Restart();  // what a crash right now would leave: the scene change saved it all
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 5);
        EXPECT_EQ(PlayerPrefs::GetInt("IsNewPartsAdded"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("AddedParts"),
                  R"({"ID":"wheel_large","Quantity":1};{"ID":"wheel_large","Quantity":1};{"ID":"steel_1x1","Quantity":1})");
    }
}

TEST(LootboxSceneTest, GrantedPartsShowTheirOwnModelsInTheGarageLookUnderTheirNames)
{
    Log::SetLevel(LogLevel::Warn);
    test::HeadlessGame game(Unlocked(1));
    EnterLootbox(game);
    game.RunFrames(300);
    const LootboxSceneManager& manager = Manager();
    ASSERT_EQ(manager.GrantedModels().size(), manager.Granted().Items().size());
    std::vector<std::string> labels;
    for (const Text* text : Active().FindObjectsOfType<Text>(false))
        if (text->gameObject().name() == "LootboxItemLabel") labels.push_back(text->text());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < manager.GrantedModels().size(); ++i) {
        const GridPartInfo& item = *manager.Granted().Items()[i];
        const PartTemplate& model = item.Model();
        names.push_back(item.Part().PartName());
        Transform* shown = manager.GrantedModels()[i].Get();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->gameObject().activeInHierarchy()) << "landed and showing";
        const std::vector<MeshRenderer*> renderers = shown->gameObject().GetComponentsInChildren<MeshRenderer>();
        ASSERT_EQ(renderers.size(), model.model.size()) << item.Part().Id();
        for (std::size_t k = 0; k < renderers.size(); ++k) {
            const ModelPiece& piece = model.model[k];
            EXPECT_EQ(renderers[k]->mesh, piece.mesh);
            // The garage's menu icons show the assembled colour; fixed pieces keep their own.
            EXPECT_EQ(renderers[k]->color, piece.look ? model.values.assMat : piece.color);
        }
    }
    std::sort(labels.begin(), labels.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(labels, names);
}

// The records of what the manager granted, in grant order, as the garage reads them.
std::string RecordsOf(const LootboxContent& granted)
{
    std::string records;
    for (const GridPartInfo* item : granted.Items())
        records += (records.empty() ? "" : ";") + fmt::format(R"({{"ID":"{}","Quantity":1}})", item->Part().Id());
    return records;
}

// The open effect sits beside the manager and shows the box on its card, but the box is granted
// once: a random box drawn a second time would put other parts on the card than in the store,
// and a second grant would add the box twice. Collect at any moment, configured and random.
TEST(LootboxSceneTest, TheOpenEffectsCardShowsTheOneGrantThatIsRecorded)
{
    Log::SetLevel(LogLevel::Warn);
    for (int skinNumber : {1, 99}) {
        for (int frames : {0, 40, 300}) {
            SCOPED_TRACE(fmt::format("SkinNumber {}, collect after {} frames", skinNumber, frames));
            test::HeadlessGame game(Unlocked(skinNumber));
            EnterLootboxAndStart(game);
            GameObject* card = nullptr;  // hidden at first, so Find would not see it
            for (Image* image : Active().FindObjectsOfType<Image>(true))
                if (image->gameObject().name() == "LootboxContents") card = &image->gameObject();
            ASSERT_NE(card, nullptr);
            EXPECT_FALSE(card->activeInHierarchy()) << "shown before the box opens";
            game.RunFrames(frames);
            const LootboxContent granted = Manager().Granted();
            ASSERT_FALSE(granted.Items().empty());
            if (frames >= 300) {
                EXPECT_TRUE(card->activeInHierarchy());
                std::vector<Color> shown, expected;
                for (const Image* icon : Active().FindObjectsOfType<Image>(false))
                    if (icon->gameObject().name() == "LootboxIcon") shown.push_back(icon->color);
                for (const GridPartInfo* item : granted.Items()) expected.push_back(item->Visual());
                EXPECT_EQ(shown, expected);
            }
            ASSERT_TRUE(Click(game, UiNames::CollectButton));
            game.RunFrames(1);
            ASSERT_EQ(Active().buildIndex(), GameSceneIndex);
            game.prefs.Restart();
            EXPECT_EQ(PlayerPrefs::GetString("AddedParts"), RecordsOf(granted));
        }
    }
}

// A part's name shows only once the part is in the row, never over the box or in the air, and
// fades in there.
TEST(LootboxSceneTest, NamesShowOnceTheirPartsHaveLandedAndFadeIn)
{
    Log::SetLevel(LogLevel::Warn);
    test::HeadlessGame game(Unlocked(1));
    EnterLootboxAndStart(game);
    const float rowZ = Active().Find("ItemsEndPoint")->transform().position().z;
    std::map<const Text*, int> framesShown;
    for (int frame = 0; frame < 300; ++frame) {
        game.RunFrames(1);
        int landed = 0;
        for (const Ref<Transform>& model : Manager().GrantedModels())
            if (std::abs(model.Get()->position().z - rowZ) < 1e-3f) ++landed;
        int shown = 0;
        for (const Text* text : Active().FindObjectsOfType<Text>(false)) {
            if (text->gameObject().name() != "LootboxItemLabel") continue;
            ++shown;
            const int n = ++framesShown[text];
            if (n == 1) {
                EXPECT_LT(text->color.a, 0.5f) << "frame " << frame;
            } else if (n > 1 + static_cast<int>(LootboxItemLabel::FadeInTime * 60.0f)) {
                EXPECT_FLOAT_EQ(text->color.a, 1.0f);
            }
        }
        ASSERT_LE(shown, landed) << "a name shows before its part has landed, frame " << frame;
    }
    EXPECT_EQ(framesShown.size(), Manager().GrantedModels().size());
}

// The chance shown for each kind is its share of the weights in lootboxes.json; a box that is
// configured shows no odds, its contents are known.
TEST(LootboxSceneTest, ARandomBoxShowsThePoolsOwnOdds)
{
    Log::SetLevel(LogLevel::Warn);
    {
        test::HeadlessGame game(Unlocked(1));
        EnterLootbox(game);
        EXPECT_EQ(Active().Find("LootboxOdds"), nullptr);
    }
    int configured = 0, itemsPerBox = 0, total = 0;
    std::map<std::string, int> weights;  // the pool lists each kind as often as its weight
    {
        test::HeadlessGame probe;
        configured = static_cast<int>(probe.content.lootboxes.boxes.size());
        itemsPerBox = probe.content.lootboxes.itemsPerRandomShuffle;
        for (const GridPartInfo* part : probe.content.lootboxes.randomPool) {
            ++weights[part->Part().PartName()];
            ++total;
        }
    }
    test::HeadlessGame game(Unlocked(configured + 1));
    EnterLootboxAndStart(game);
    std::vector<Text*> parts, chances;
    for (Text* text : Active().FindObjectsOfType<Text>(true)) {
        if (text->gameObject().name() == "LootboxOddsPart") parts.push_back(text);
        if (text->gameObject().name() == "LootboxOddsChance") chances.push_back(text);
    }
    ASSERT_EQ(parts.size(), weights.size());
    ASSERT_EQ(chances.size(), weights.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& name = parts[i]->text();
        ASSERT_TRUE(weights.count(name)) << name;
        EXPECT_EQ(chances[i]->text(), fmt::format("{:.1f}%", 100.0 * weights[name] / total)) << name;
    }
    EXPECT_EQ(Manager().Granted().Items().size(), static_cast<std::size_t>(itemsPerBox));
}

struct ScreenSize {
    int width, height;
    const char* what;
};

class LootboxSceneLayoutTest : public ::testing::TestWithParam<ScreenSize> {};

bool Overlap(const Rect& a, const Rect& b)
{
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// A random box shows the most (odds, the contents card and three landed items with their names):
// all of it on screen, the odds and the card clear of the names, of collect and of each other,
// and collect on top where it is drawn.
TEST_P(LootboxSceneLayoutTest, EverythingStaysOnScreen)
{
    Log::SetLevel(LogLevel::Warn);
    const ScreenSize size = GetParam();
    test::HeadlessGame game({size.width, size.height}, Unlocked(99));
    EnterLootbox(game);
    game.RunFrames(300);
    ASSERT_NE(Active().Find("LootboxOdds"), nullptr);
    constexpr float eps = 0.5f;
    for (UIElement* element : Active().FindObjectsOfType<UIElement>(false)) {
        const Rect r = element->screenRect();
        SCOPED_TRACE(element->gameObject().name());
        EXPECT_GE(r.min.x, -eps);
        EXPECT_GE(r.min.y, -eps);
        EXPECT_LE(r.max().x, float(size.width) + eps);
        EXPECT_LE(r.max().y, float(size.height) + eps);
    }
    const Rect odds = Active().Find("LootboxOdds")->GetComponent<UIElement>()->screenRect();
    const Rect collect = Active().Find(UiNames::CollectButton)->GetComponent<UIElement>()->screenRect();
    ASSERT_NE(Active().Find("LootboxContents"), nullptr) << "the open effect's card shows once the box is open";
    const Rect card = Active().Find("LootboxContents")->GetComponent<UIElement>()->screenRect();
    EXPECT_FALSE(Overlap(odds, collect));
    EXPECT_FALSE(Overlap(card, odds));
    EXPECT_FALSE(Overlap(card, collect));
    int labels = 0;
    for (const Text* text : Active().FindObjectsOfType<Text>(false)) {
        if (text->gameObject().name() != "LootboxItemLabel") continue;
        ++labels;
        EXPECT_FALSE(Overlap(odds, text->screenRect())) << text->text();
        EXPECT_FALSE(Overlap(card, text->screenRect())) << text->text();
    }
    EXPECT_EQ(labels, 3);
    EXPECT_TRUE(Click(game, UiNames::CollectButton));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LootboxSceneLayoutTest,
                         ::testing::Values(ScreenSize{1080, 1920, "Portrait16x9"}, ScreenSize{1280, 720, "Window16x9"},
                                           ScreenSize{720, 1280, "Window9x16"}, ScreenSize{2400, 1080, "Landscape20x9"},
                                           ScreenSize{1536, 2048, "Tablet4x3"}),
                         [](const ::testing::TestParamInfo<ScreenSize>& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace bc
