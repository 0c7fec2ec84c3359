// The garage menu through the pointer: presses on cells hand units to the spawner and back,
// tabs switch pages, start asks the vehicle and the cargo tip fades.
#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructTabButton.h"
#include "garage/GarageFixture.h"
#include "grid/IGridPartSpawner.h"
#include "grid/PartTemplate.h"
#include "messaging/EventManager.h"
#include "engine/core/Connection.h"

namespace bc {
namespace {

using ::testing::ElementsAre;
using Entry = test::GarageFixture::Entry;

class ConstructScreenTest : public test::GarageFixture {
protected:
    IGridPartSpawner& spawner() { return game->Resolve<IGridPartSpawner>(); }
    std::size_t PartsOnGrid() { return spawner().SpawnedParts().size(); }
};

TEST_F(ConstructScreenTest, APressTakesOneUnitAndARefusedOneGivesItBack)
{
    firstTimeParts = {{"cabin", 2}, {"block_1x1", 2}, {"wheel_small", 0}};
    Open();
    struct Listener {
        std::vector<const PartTemplate*> seen;
        void OnSpawn(GridPartSpawnEvent& e) { seen.push_back(e.PartToSpawn); }
    } listener;
    Connection spawns = EventManager::Connect<GridPartSpawnEvent>(&listener, &Listener::OnSpawn);
    std::vector<const PartTemplate*>& broadcast = listener.seen;

    const struct {
        const char* id;
        int after;
        std::size_t parts;  // part objects of the garage after the press
        bool announced;
    } presses[] = {
        {"block_1x1", 1, 1, true},
        {"wheel_small", 0, 1, false},  // nothing left: ignored
        {"cabin", 1, 2, true},
        {"cabin", 1, 2, true},  // a second cabin is refused: the unit goes back
    };
    for (const auto& p : presses) {
        const std::size_t before = broadcast.size();
        PressCell(p.id);
        EXPECT_EQ(Cell(p.id)->AvailableQuantity(), p.after) << p.id;
        EXPECT_EQ(Cell(p.id)->gameObject().GetComponentInChildren<Text>()->text(), std::to_string(p.after)) << p.id;
        EXPECT_EQ(PartsOnGrid(), p.parts) << p.id;
        EXPECT_EQ(broadcast.size(), before + (p.announced ? 1 : 0)) << p.id;
        if (p.announced) {
            EXPECT_EQ(broadcast.back(), &Part(p.id)->Prefab());
        }
    }
}

TEST_F(ConstructScreenTest, APartDeletedFromTheGridComesBackToItsCell)
{
    Open();
    test::GarageLog log;
    SignalBus& bus = game->Resolve<SignalBus>();
    GameSignals::PartDeletedEvent deleted;
    deleted.Id = "wheel_small";
    bus.Fire(deleted);
    EXPECT_EQ(Cell("wheel_small")->AvailableQuantity(), 3);
    // A part without a cell: the unit cannot be counted anywhere, and that is said.
    deleted.Id = "steel_1x1";
    bus.Fire(deleted);
    EXPECT_THAT(log.lines, ElementsAre(::testing::HasSubstr("Returning part not found in pool.")));
    EXPECT_THAT(Cells(), ElementsAre(Entry{"cabin", 1}, Entry{"block_1x1", 4}, Entry{"wheel_small", 3},
                                     Entry{"cargo_crate", 1}));
}

TEST_F(ConstructScreenTest, ATabShowsItsPageAndHidesTheOneBefore)
{
    Open();
    const auto& tabs = screen->TabButtons();
    ASSERT_EQ(tabs.size(), 4u);  // Cabin, Block, Wheel, Cargo: no energy part in the inventory
    auto shownPages = [&] {
        std::vector<bool> shown;
        for (const auto& tab : tabs) shown.push_back(tab->Tab()->activeSelf());
        return shown;
    };
    EXPECT_THAT(shownPages(), ElementsAre(true, false, false, false));
    EXPECT_EQ(tabs[0]->GetComponent<Image>()->color, TabActive);
    EXPECT_EQ(tabs[1]->GetComponent<Image>()->color, TabDeactive);

    PressOn(*tabs[2]->GetComponent<Image>());
    EXPECT_THAT(shownPages(), ElementsAre(false, false, true, false));
    EXPECT_EQ(screen->ActiveTabButton(), tabs[2].Get());
    EXPECT_EQ(tabs[0]->GetComponent<Image>()->color, TabDeactive);
    EXPECT_EQ(tabs[2]->GetComponent<Image>()->color, TabActive);
    // Its cells take presses now.
    PressCell("wheel_small");
    EXPECT_EQ(Cell("wheel_small")->AvailableQuantity(), 1);
}

TEST_F(ConstructScreenTest, StartWithCargoLeftShowsTheTipWhichFadesAndRestartsOnTheNextPress)
{
    tipShowTime = 0.5f;
    Open();
    int ready = 0;
    Connection readyConnection = game->Resolve<SignalBus>().Subscribe<VehicleReadyEvent>([&] { ++ready; });
    PressOn(*start->GetComponent<UIElement>());
    EXPECT_TRUE(tip->gameObject().activeSelf());
    EXPECT_EQ(ready, 0);
    game->RunFrames(14);
    const float faded = tip->color.a;
    EXPECT_LT(faded, 0.6f);
    EXPECT_GT(faded, 0.3f);

    PressOn(*start->GetComponent<UIElement>());
    EXPECT_GT(tip->color.a, 0.9f) << "a new press starts the fade again from full";
    game->RunFrames(40);
    EXPECT_FALSE(tip->gameObject().activeSelf());
    EXPECT_TRUE(screen->IsShown());
}

TEST_F(ConstructScreenTest, ATipTimeOfZeroHidesTheTipAtOnce)
{
    tipShowTime = 0;
    Open();
    game->Resolve<SignalBus>().Fire<CargoNotAttachedEvent>();
    EXPECT_FALSE(tip->gameObject().activeSelf());
}

TEST_F(ConstructScreenTest, TheCargoCheckPassesOnceEveryCargoUnitIsOnTheGrid)
{
    firstTimeParts = {{"cabin", 1}, {"cargo_crate", 1}};
    Open();
    EXPECT_FALSE(screen->CheckCargoStartCondition());
    PressCell("cargo_crate");
    EXPECT_TRUE(screen->CheckCargoStartCondition());
    // The check passes, so start goes on to the assembly, which (without a cabin on the grid)
    // stops there: no tip.
    PressOn(*start->GetComponent<UIElement>());
    EXPECT_FALSE(tip->gameObject().activeSelf());
    EXPECT_TRUE(screen->IsShown());
}

}  // namespace
}  // namespace bc
