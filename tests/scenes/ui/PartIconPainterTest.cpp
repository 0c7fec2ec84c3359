// A cell of the game's garage menu with no unit left is drawn dimmed, so the player sees at a
// glance there is nothing to take; it returns to full colour once a unit comes back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructScreen.h"
#include "garage/ConstructTabButton.h"
#include "grid/GridPartInfo.h"
#include "parts/PartInfo.h"
#include "scenes/ui/PartIconPainter.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

class PartIconPainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetLevel(LogLevel::Warn);
        game = std::make_unique<test::HeadlessGame>(Vector2Int{1280, 720}, test::HeadlessGame::ReturningPlayer());
        game->RunFrames(2);
        screen = SceneManager::Instance().activeScene()->FindObjectOfType<ConstructScreen>(true);
        ASSERT_NE(screen, nullptr);
    }

    ConstructPartCell& Cell(const std::string& id) const
    {
        for (const Ref<ConstructPartCell>& ref : screen->PartCells())
            if (ref && ref->PartToSpawn()->Part().Id() == id) return *ref.Get();
        throw std::runtime_error("no cell for " + id);
    }
    static Vector2 Centre(const UIElement& element)
    {
        const Rect r = element.screenRect();
        return r.min + r.size * 0.5f;
    }
    void Show(const ConstructPartCell& cell)
    {
        for (const Ref<ConstructTabButton>& tab : screen->TabButtons()) {
            if (!cell.transform().IsChildOf(tab->Tab()->transform())) continue;
            const Vector2 at = Centre(*tab->GetComponent<UIElement>());
            game->input.Press(at);
            game->RunFrames(1);
            game->input.Release(at);
            game->RunFrames(1);
        }
        ASSERT_TRUE(cell.gameObject().activeInHierarchy());
    }

    // What the player sees: the painter's state and the faded drawing and count.
    static void ExpectLook(const ConstructPartCell& cell, bool dimmed, const std::string& when)
    {
        const auto* painter = cell.GetComponent<PartIconPainter>();
        ASSERT_NE(painter, nullptr);
        EXPECT_EQ(painter->Dimmed(), dimmed) << when;
        int pieces = 0;
        for (Transform* child : cell.PartIcon()->transform().children()) {
            const auto* piece = child->gameObject().GetComponent<Image>();
            if (!piece) continue;
            ++pieces;
            if (dimmed) EXPECT_LT(piece->color.a, 0.5f) << when;
            else EXPECT_GT(piece->color.a, 0.9f) << when;
        }
        EXPECT_GT(pieces, 0) << when;
        const GameObject* quantity = nullptr;
        for (Transform* child : cell.transform().children())
            if (child->gameObject().name() == "Quantity") quantity = &child->gameObject();
        ASSERT_NE(quantity, nullptr);
        const float alpha = quantity->GetComponent<Text>()->color.a;
        if (dimmed) EXPECT_LT(alpha, 0.5f) << when;
        else EXPECT_GT(alpha, 0.9f) << when;
    }

    std::unique_ptr<test::HeadlessGame> game;
    ConstructScreen* screen = nullptr;
};

TEST_F(PartIconPainterTest, AnEmptyCellIsDimmedUntilAUnitComesBack)
{
    // The starting inventory lists the cabin with no unit (it is on the grid once a layout is
    // stored) and one fuel can.
    ConstructPartCell& cabin = Cell("cabin");
    ConstructPartCell& fuel = Cell("fuel_small");
    ASSERT_EQ(cabin.AvailableQuantity(), 0);
    ASSERT_EQ(fuel.AvailableQuantity(), 1);
    Show(cabin);
    ExpectLook(cabin, true, "a cell with no unit from the start");
    Show(fuel);
    ExpectLook(fuel, false, "a cell with a unit");

    // The player takes the last can: while the finger holds it, its cell is empty.
    const Vector2 at = Centre(*fuel.PartIcon());
    game->input.Press(at);
    game->RunFrames(2);
    ASSERT_EQ(fuel.AvailableQuantity(), 0);
    ExpectLook(fuel, true, "the last unit taken");

    // Let go over the menu, off the grid: the can goes back and the cell shows it again.
    game->input.Release(at);
    game->RunFrames(2);
    ASSERT_EQ(fuel.AvailableQuantity(), 1);
    ExpectLook(fuel, false, "the unit given back");
}

}  // namespace
}  // namespace bc
