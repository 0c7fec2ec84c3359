// The garage shares the window between the grid and the parts menu's band, and the garage
// camera frames the grid in what the band leaves free, for every window shape, after a resize
// too, without breaking the drag: a part still lands in the cell under the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "grid/GarageLayout.h"
#include "grid/IGridInfoHandler.h"
#include "grid/IGridPartSpawner.h"
#include "grid/PartTemplate.h"
#include "services/GridVisual.h"
#include "services/ICameraTransformer.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

using Side = GarageLayout::MenuSide;

struct Window {
    int width, height;
    Side menuSide;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

std::string Name(const ::testing::TestParamInfo<Window>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Landscape and portrait at the usual sizes, tall phones, tablets, a square, an ultra-wide,
// and the shapes on either side of the switch to a side band.
const Window Windows[] = {
    {1280, 720, Side::Right},   {720, 1280, Side::Bottom},  {1920, 1080, Side::Right},  {1080, 1920, Side::Bottom},
    {1170, 2532, Side::Bottom}, {2048, 1536, Side::Bottom}, {1536, 2048, Side::Bottom}, {1000, 1000, Side::Bottom},
    {2560, 1080, Side::Right},  {1390, 1000, Side::Bottom}, {1410, 1000, Side::Right},  {360, 640, Side::Bottom},
};

float Area(const Rect& r) { return r.size.x * r.size.y; }

bool Inside(const Rect& inner, const Rect& outer, float slack)
{
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max().x <= outer.max().x + slack && inner.max().y <= outer.max().y + slack;
}

class GarageLayoutTest : public ::testing::TestWithParam<Window> {};

TEST_P(GarageLayoutTest, TheMenuBandAndTheGridRegionShareTheWindowWithoutOverlap)
{
    const Window w = GetParam();
    const GarageLayout layout = GarageLayout::ForScreen({w.width, w.height});
    const Rect screen{{0, 0}, {static_cast<float>(w.width), static_cast<float>(w.height)}};
    EXPECT_EQ(layout.menuSide, w.menuSide);
    EXPECT_TRUE(Inside(layout.menu, screen, 0));
    EXPECT_TRUE(Inside(layout.grid, screen, 0));
    // Both inside the window and together exactly as large: they tile it.
    EXPECT_FLOAT_EQ(Area(layout.menu) + Area(layout.grid), Area(screen));
    if (w.menuSide == Side::Bottom) {
        EXPECT_EQ(layout.menu.min, Vector2(0, 0));
        EXPECT_FLOAT_EQ(layout.grid.min.y, layout.menu.max().y) << "the grid region starts where the band ends";
        EXPECT_NEAR(layout.menu.size.y / screen.size.y, GarageLayout::BottomBandShare, 1.0f / screen.size.y);
    } else {
        EXPECT_EQ(layout.grid.min, Vector2(0, 0));
        EXPECT_FLOAT_EQ(layout.menu.min.x, layout.grid.max().x);
        EXPECT_NEAR(layout.menu.size.x / screen.size.x, GarageLayout::SideBandShare, 1.0f / screen.size.x);
    }
    // The anchors a menu panel stretches over give back the band.
    EXPECT_NEAR(layout.MenuAnchorMin().x * screen.size.x, layout.menu.min.x, 1e-3f);
    EXPECT_NEAR(layout.MenuAnchorMin().y * screen.size.y, layout.menu.min.y, 1e-3f);
    EXPECT_NEAR(layout.MenuAnchorMax().x * screen.size.x, layout.menu.max().x, 1e-3f);
    EXPECT_NEAR(layout.MenuAnchorMax().y * screen.size.y, layout.menu.max().y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, GarageLayoutTest, ::testing::ValuesIn(Windows), Name);

TEST(GarageLayoutEdgeTest, AMinimisedWindowStillGivesFiniteRegions)
{
    const GarageLayout layout = GarageLayout::ForScreen({0, 0});
    for (float v : {layout.grid.size.x, layout.grid.size.y, layout.MenuAnchorMax().x, layout.MenuAnchorMax().y})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_GE(layout.grid.size.x, 0);
    EXPECT_GE(layout.grid.size.y, 0);
}

// The whole game scene in a window of the given size, a returning player's empty grid.
class GarageFraming : public ::testing::Test {
protected:
    ~GarageFraming() override
    {
        game.reset();
        Screen::SetSize(1280, 720);  // the size every other test expects
    }
    void Start(Vector2Int size)
    {
        game = std::make_unique<test::HeadlessGame>(size, test::HeadlessGame::ReturningPlayer());
        game->RunFrames(1);
    }

    Camera& GarageCamera() { return *game->scene().Find("Main Camera")->GetComponent<Camera>(); }
    Transform& Grid() { return *game->scene().FindObjectOfType<GridVisual>()->GridTransform(); }
    Vector2 CellArea()
    {
        const auto& settings = *game->content.settings.gridConstructor;
        return Vector2(settings.Rect()) * settings.CellSize();
    }
    // Where a grid-local rectangle centred on the grid's origin shows on screen, as the garage
    // camera draws it.
    Rect OnScreen(Vector2 localSize)
    {
        Vector2 lo(1e9f), hi(-1e9f);
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) {
                const Vector3 world = Grid().TransformPoint({sx * localSize.x, sy * localSize.y, 0});
                const Vector3 screen = GarageCamera().WorldToScreenPoint(world);
                lo = glm::min(lo, Vector2(screen));
                hi = glm::max(hi, Vector2(screen));
            }
        return {lo, hi - lo};
    }
    // What the player sees: the screen point over a cell's centre, as the camera draws it.
    Vector2 Seen(Vector2Int cell)
    {
        return Vector2(GarageCamera().WorldToScreenPoint(game->Resolve<IGridInfoHandler>().GetCellWorldPosition(cell)));
    }

    // Takes a part from the menu under the finger and drags it to `finger`, as the menu will.
    GridPart* SpawnAndDrop(const char* id, Vector2 start, Vector2 finger)
    {
        game->input.Press(start);
        game->RunFrames(1);
        IGridPartSpawner& spawner = game->Resolve<IGridPartSpawner>();
        if (!spawner.Spawn(game->content.FindGridPart(id)->Prefab())) return nullptr;
        GridPart* part = spawner.SpawnedParts().back().Get();
        game->input.Move(finger);
        game->RunFrames(2);
        game->input.Release(finger);
        game->RunFrames(2);
        return part;
    }

    // Drags a part to each corner cell and the middle, with the finger where the player sees
    // the cell (less the mover's touch offset): each must land in that cell, drawn there. The
    // corners are where a wrong depth would show first: it scales every point about the
    // screen's middle.
    void ExpectDropsLandUnderThePointer()
    {
        const Vector2Int rect = game->content.settings.gridConstructor->Rect();
        const Vector2 offset = game->content.settings.partMover->TouchPositionOffset();
        const Vector2 start = Seen({rect.x / 2, rect.y / 2}) - offset;
        for (Vector2Int cell : {Vector2Int(0, 0), Vector2Int(rect.x - 1, 0), Vector2Int(0, rect.y - 1),
                                Vector2Int(rect.x - 1, rect.y - 1), Vector2Int(rect.x / 2, rect.y / 2)}) {
            const Vector2 finger = Seen(cell) - offset;
            GridPart* part = SpawnAndDrop("block_1x1", start, finger);
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->PivotPos(), cell) << "finger at " << finger.x << ", " << finger.y;
            const Vector2 drawn(GarageCamera().WorldToScreenPoint(part->transform().position()));
            EXPECT_LT(glm::distance(drawn, finger + offset), 1.0f) << "the part is drawn where the finger put it";
            part->DeletePart();
            game->RunFrames(1);
        }
        // Every screen point over the grid maps onto the grid's plane itself.
        const ICameraTransformer& transformer = game->Resolve<ICameraTransformer>();
        const Rect grid = OnScreen(CellArea());
        for (Vector2 p : {grid.min, grid.max(), grid.min + 0.5f * grid.size})
            EXPECT_NEAR(Grid().InverseTransformPoint(transformer.GetWorldFromScreen(p)).z, 0, 1e-3f);
    }

    void ExpectFramedFor(Window w)
    {
        const GarageLayout layout = GarageLayout::ForScreen({w.width, w.height});
        const Vector2 cellSize = game->content.settings.gridConstructor->CellSize();
        const Rect cells = OnScreen(CellArea());
        const Rect framed = OnScreen(CellArea() + cellSize);  // with its half-cell margin
        EXPECT_TRUE(Inside(framed, layout.grid, 0.5f)) << "the grid and its margin keep clear of the menu band";
        const Vector2 centre = cells.min + 0.5f * cells.size, free = layout.grid.min + 0.5f * layout.grid.size;
        EXPECT_NEAR(centre.x, free.x, 0.5f);
        EXPECT_NEAR(centre.y, free.y, 0.5f);
        // As large as fits: the margin touches the free region's sides or its top and bottom.
        const float fill = std::max(framed.size.x / layout.grid.size.x, framed.size.y / layout.grid.size.y);
        EXPECT_NEAR(fill, 1.0f, 1e-3f);
        if (w.height > w.width) {
            EXPECT_GE(cells.size.x / layout.grid.size.x, 0.85f) << "upright, the grid spans most of the width";
        }

        // The depth the drag maps at is the anchors' x distance: the camera stays at the anchor's
        // x and looks square onto the grid.
        const Transform& anchor = *game->scene().FindObjectOfType<GridVisual>()->CameraTransform();
        EXPECT_FLOAT_EQ(GarageCamera().transform().position().x, anchor.position().x);
        EXPECT_LT(glm::distance(GarageCamera().transform().forward(), Grid().forward()), 1e-5f);
    }

    std::unique_ptr<test::HeadlessGame> game;
};

class GarageFramingTest : public GarageFraming, public ::testing::WithParamInterface<Window> {};
class GarageFramingResizeTest : public GarageFraming {};

TEST_P(GarageFramingTest, TheGridFillsTheFreeRegionAndDropsLandUnderThePointer)
{
    const Window w = GetParam();
    Start({w.width, w.height});
    ExpectFramedFor(w);
    ExpectDropsLandUnderThePointer();
}

INSTANTIATE_TEST_SUITE_P(Windows, GarageFramingTest, ::testing::ValuesIn(Windows), Name);

TEST_F(GarageFramingResizeTest, UprightPhoneCellsAreLargeEnoughToAimAt)
{
    Start({720, 1280});
    const Vector2Int rect = game->content.settings.gridConstructor->Rect();
    const float cellPixels = OnScreen(CellArea()).size.x / static_cast<float>(rect.x);
    EXPECT_GE(cellPixels, 64.0f) << "they were 33 pixels before the framing";
}

TEST_F(GarageFramingResizeTest, AResizeReframesAndTheDragStillLandsUnderThePointer)
{
    Start({1280, 720});
    // The transformer takes its depth now, before the window turns upright.
    game->Resolve<ICameraTransformer>();
    const float landscapeView = GarageCamera().fieldOfView;
    game->SetScreenSize({720, 1280});
    game->RunFrames(1);
    EXPECT_NE(GarageCamera().fieldOfView, landscapeView);
    ExpectFramedFor({720, 1280, Side::Bottom});
    ExpectDropsLandUnderThePointer();
    // And back.
    game->SetScreenSize({1280, 720});
    game->RunFrames(1);
    ExpectFramedFor({1280, 720, Side::Right});
    ExpectDropsLandUnderThePointer();
}

}  // namespace
}  // namespace bc
