// The garage screen as the game scene builds it, for a returning player: one cell per entry of
// the inventory, each with its part drawn in its icon, and the whole menu (cells, tabs, start)
// inside the band GarageLayout gives it, on screen and clear of the grid as the camera frames
// it, in a landscape and a portrait window and after the window turns from one to the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructScreen.h"
#include "grid/GarageLayout.h"
#include "grid/GridPartInfo.h"
#include "grid/IGridConstructor.h"
#include "parts/PartInfo.h"
#include "scenes/ui/UiNames.h"
#include "services/ICameraTransformer.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

struct Window {
    const char* name;
    Vector2Int size;
    std::optional<Vector2Int> resizedTo;  // the window changes to this after the first frame
};

void PrintTo(const Window& window, std::ostream* os) { *os << window.name; }

std::string Show(const Rect& r)
{
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") size (" + std::to_string(r.size.x) +
           ", " + std::to_string(r.size.y) + ")";
}

// Half a pixel of slack for rounding at the band's edge.
bool Inside(const Rect& inner, const Rect& outer)
{
    constexpr float e = 0.5f;
    return inner.min.x >= outer.min.x - e && inner.min.y >= outer.min.y - e && inner.max().x <= outer.max().x + e &&
           inner.max().y <= outer.max().y + e;
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

class GarageScreenLayoutTest : public ::testing::TestWithParam<Window> {
protected:
    // The grid's cells as the garage camera shows them, in pixels.
    Rect GridOnScreen() const
    {
        const auto& grid = game->Resolve<IGridConstructor>();
        const auto& camera = game->Resolve<ICameraTransformer>();
        const Vector2Int cells = game->content.settings.gridConstructor->Rect();
        const Vector2 a = camera.GetScreenFormWorld(grid.GetCellWorldPosition(0, 0));
        const Vector2 b = camera.GetScreenFormWorld(grid.GetCellWorldPosition(cells.x - 1, cells.y - 1));
        const Vector2 half = glm::abs(b - a) / Vector2(cells - 1) * 0.5f;
        const Vector2 lo = glm::min(a, b) - half, hi = glm::max(a, b) + half;
        return {lo, hi - lo};
    }

    void Press(const UIElement& element)
    {
        const Rect r = element.screenRect();
        const Vector2 p = r.min + r.size * 0.5f;
        game->input.Press(p);
        game->RunFrames(1);
        game->input.Release(p);
        game->RunFrames(1);
    }

    std::unique_ptr<test::HeadlessGame> game;
};

TEST_P(GarageScreenLayoutTest, TheMenuShowsTheInventoryInItsBandClearOfTheGrid)
{
    Log::SetLevel(LogLevel::Warn);
    const Window& window = GetParam();
    game = std::make_unique<test::HeadlessGame>(window.size, test::HeadlessGame::ReturningPlayer());
    game->RunFrames(1);
    if (window.resizedTo) {
        game->SetScreenSize(*window.resizedTo);
        game->RunFrames(2);
    }
    const Vector2Int size = window.resizedTo.value_or(window.size);
    const GarageLayout layout = GarageLayout::ForScreen(size);
    const Rect screenRect{{0, 0}, Vector2(size)};
    const Rect grid = GridOnScreen();
    ASSERT_TRUE(Inside(grid, layout.grid)) << "grid " << Show(grid);

    Scene& scene = *SceneManager::Instance().activeScene();
    ConstructScreen* screen = scene.FindObjectOfType<ConstructScreen>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsShown());

    // One cell per entry of the first garage's inventory, with its count.
    std::vector<std::pair<std::string, int>> expected, shown;
    for (const PartCount& entry : game->content.garageMenu.firstTimeParts)
        expected.emplace_back(entry.part->Part().Id(), entry.quantity);
    for (const Ref<ConstructPartCell>& cell : screen->PartCells())
        shown.emplace_back(cell->PartToSpawn()->Part().Id(), cell->AvailableQuantity());
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);

    auto inBand = [&](const UIElement& element, const std::string& what) {
        const Rect r = element.screenRect();
        EXPECT_TRUE(Inside(r, layout.menu)) << what << " " << Show(r) << " outside the band " << Show(layout.menu);
        EXPECT_TRUE(Inside(r, screenRect)) << what << " " << Show(r) << " off screen";
        EXPECT_FALSE(Overlap(r, grid)) << what << " " << Show(r) << " covers the grid " << Show(grid);
    };
    GameObject* start = scene.Find(UiNames::GarageStartButton);
    ASSERT_NE(start, nullptr);
    inBand(*start->GetComponent<Button>(), "start");

    // Each tab in turn, pressed as a player would: its cells show, in the band, with a drawing.
    int seen = 0;
    for (const Ref<ConstructTabButton>& tab : screen->TabButtons()) {
        inBand(*tab->GetComponent<UIElement>(), "tab");
        Press(*tab->GetComponent<UIElement>());
        for (const Ref<ConstructPartCell>& ref : screen->PartCells()) {
            ConstructPartCell* cell = ref.Get();
            if (!cell->gameObject().activeInHierarchy()) continue;
            ++seen;
            const std::string id = cell->PartToSpawn()->Part().Id();
            inBand(*cell->GetComponent<UIElement>(), id);
            const Rect icon = cell->PartIcon()->screenRect();
            EXPECT_TRUE(Inside(icon, cell->GetComponent<UIElement>()->screenRect())) << id << ": icon outside its cell";
            int pieces = 0;
            for (Transform* child : cell->PartIcon()->transform().children()) {
                const auto* piece = child->gameObject().GetComponent<Image>();
                if (!piece) continue;
                ++pieces;
                EXPECT_TRUE(Inside(piece->screenRect(), icon)) << id << ": a piece of its drawing leaves the icon";
            }
            EXPECT_GT(pieces, 0) << id << " has a blank icon";
        }
    }
    EXPECT_EQ(seen, static_cast<int>(expected.size())) << "every cell shows under its own tab";
}

INSTANTIATE_TEST_SUITE_P(Windows, GarageScreenLayoutTest,
                         ::testing::Values(Window{"Landscape", {1280, 720}, {}}, Window{"Portrait", {720, 1280}, {}},
                                           Window{"TurnedUpright", {1280, 720}, Vector2Int{720, 1280}},
                                           Window{"TurnedFlat", {720, 1280}, Vector2Int{1280, 720}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bc
