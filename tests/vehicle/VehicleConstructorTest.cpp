// Assembly and reassembly: which parts form the vehicle, what falls off as debris, what the
// garage and the run hear, and what a destroyed part sets off.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody.h"
#include "vehicle/VehicleFixture.h"

namespace bc {
namespace {

// Cells of the one-row layout: energy | cabin | block | cargo, with a loose block past a gap.
// Each part connects to its left and right neighbour cells.
enum Cell { EnergyCell = 0, CabinCell = 1, BlockCell = 2, CargoCell = 3, LooseCell = 5 };

class VehicleConstructorTest : public test::VehicleFixture {
protected:
    void BuildLayout(bool withLoosePart = true)
    {
        energy = &Part({.type = PartType::Energy, .cell = EnergyCell, .weight = 1, .energy = 1});
        cabin = &Part({.type = PartType::Cabin, .cell = CabinCell, .weight = 2, .energy = 2});
        block = &Part({.type = PartType::Block, .cell = BlockCell, .weight = 1});
        cargo = &Part({.type = PartType::Cargo, .cell = CargoCell, .weight = 1});
        if (withLoosePart) loose = &Part({.type = PartType::Block, .cell = LooseCell, .weight = 7});
        Compose();
    }
    bool AnyMarked() const
    {
        for (const auto& ref : spawner.parts)
            if (ref && ref->IsConnectedToMain()) return true;
        return false;
    }

    GridPart* energy = nullptr;
    GridPart* cabin = nullptr;
    GridPart* block = nullptr;
    GridPart* cargo = nullptr;
    GridPart* loose = nullptr;
};

TEST_F(VehicleConstructorTest, StartRequestAssemblesConnectedPartsAndDropsLooseOnesAsDebris)
{
    BuildLayout();
    constructor->AssembleVehicle();

    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(wrapper->gameObject().activeSelf());
    for (GridPart* part : {energy, cabin, block, cargo}) EXPECT_TRUE(IsAttached(*part)) << part->Id();
    EXPECT_TRUE(IsDebris(*loose)) << "a loose part gets a body of mass 100 whatever its weight";
    EXPECT_EQ(constructor->ConnectedParts().size(), 4u);
    EXPECT_FALSE(AnyMarked());
    EXPECT_FLOAT_EQ(wheels->TotalEnergy(), 3.0f);
    EXPECT_FLOAT_EQ(wheels->CurrentFuel(), 3.0f) << "the run starts with a full tank";
    EXPECT_FLOAT_EQ(body->mass(), 500.0f) << "weights 1 + 2 + 1 + 1, the debris not counted";

    // Two clicks in one frame, or a late one in the run, must not assemble twice.
    constructor->AssembleVehicle();
    constructor->ObjectiveCheckResponce(true);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(constructor->ConnectedParts().size(), 4u);
}

struct RefusalCase {
    const char* name;
    bool cargoPlaced;     // the garage's cargo check
    bool cargoConnected;  // whether the cargo sits next to the block
};

class AssemblyRefusalTest : public VehicleConstructorTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AssemblyRefusalTest, WithoutConnectedCargoTheGarageStaysAsItWas)
{
    const RefusalCase& c = GetParam();
    Part({.type = PartType::Cabin, .cell = CabinCell});
    Part({.type = PartType::Block, .cell = BlockCell});
    GridPart& lonelyCargo = Part({.type = PartType::Cargo, .cell = c.cargoConnected ? CargoCell : LooseCell});
    Compose();
    cargoPlaced = c.cargoPlaced;

    constructor->AssembleVehicle();

    EXPECT_EQ(cargoNotAttached, 1);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(AnyMarked());
    EXPECT_FALSE(wrapper->gameObject().activeSelf());
    EXPECT_EQ(lonelyCargo.transform().parent(), grid);
    EXPECT_FALSE(constructor->IsAssembled()) << "the player may try again";
}

INSTANTIATE_TEST_SUITE_P(Cases, AssemblyRefusalTest,
                         ::testing::Values(RefusalCase{"CargoLeftInTheMenu", false, true},
                                           RefusalCase{"CargoOnTheGridButNotConnected", true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(VehicleConstructorTest, NoMainPartAbandonsTheAssembly)
{
    Part({.type = PartType::Cargo, .cell = CargoCell});
    Compose();
    constructor->AssembleVehicle();
    EXPECT_EQ(ready + cargoNotAttached, 0);
    EXPECT_FALSE(constructor->IsAssembled());
}

TEST_F(VehicleConstructorTest, FirstLaunchBuildsTheStarterLayoutAndAssemblesWithoutTheCargoCheck)
{
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, true);
    BuildLayout(false);
    cargoPlaced = false;  // the check would refuse; the first launch does not ask it
    constructor->Initialize();
    EXPECT_EQ(spawner.firstVehicleBuilds, 1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(cargoNotAttached, 0);
}

struct DestructionCase {
    const char* name;
    Cell destroyed;
    int globalLost;  // lost-run broadcasts on the global bus
    int lostSignals;  // GameOverEvent signals with IsWin false
    std::vector<Cell> attachedAfter;
    std::vector<Cell> debrisAfter;
    float massAfter;
};

class DestructionTest : public VehicleConstructorTest, public ::testing::WithParamInterface<DestructionCase> {
protected:
    GridPart* At(Cell cell)
    {
        switch (cell) {
        case EnergyCell: return energy;
        case CabinCell: return cabin;
        case BlockCell: return block;
        case CargoCell: return cargo;
        case LooseCell: return loose;
        }
        return nullptr;
    }
};

TEST_P(DestructionTest, DestroyedPartIsCutOutAndTheVehicleRebuiltFromWhatRemains)
{
    const DestructionCase& c = GetParam();
    BuildLayout(false);
    constructor->AssembleVehicle();
    ASSERT_EQ(ready, 1);

    Destroy(*At(c.destroyed));

    EXPECT_EQ(globalLost, c.globalLost);
    EXPECT_EQ(lostSignals, c.lostSignals);
    for (Cell cell : c.attachedAfter) EXPECT_TRUE(IsAttached(*At(cell))) << "cell " << cell;
    for (Cell cell : c.debrisAfter) EXPECT_TRUE(IsDebris(*At(cell))) << "cell " << cell;
    EXPECT_FLOAT_EQ(body->mass(), c.massAfter);
    EXPECT_FALSE(AnyMarked());
    EXPECT_EQ(ready, 1) << "a rebuild is not a new start";

    // A second fatal report of the same part, or of a part that fell off, changes nothing more.
    Destroy(*At(c.destroyed));
    for (Cell cell : c.debrisAfter) Destroy(*At(cell));
    EXPECT_EQ(globalLost, c.globalLost);
    EXPECT_EQ(lostSignals, c.lostSignals);
    EXPECT_FLOAT_EQ(body->mass(), c.massAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestructionTest,
    ::testing::Values(
        // The block alone held the cargo: the rebuild cuts it off, which loses the run on the
        // global bus and, once, on the signal bus.
        DestructionCase{"BlockHoldingTheCargo", BlockCell, 1, 1, {EnergyCell, CabinCell}, {BlockCell, CargoCell}, 300},
        // The marking still starts from a destroyed main part, so the rest stays attached.
        DestructionCase{"Cabin", CabinCell, 1, 1, {EnergyCell, CabinCell, BlockCell, CargoCell}, {}, 500},
        // The destroyed cargo is reported, then falls off in the rebuild and is reported on the
        // global bus again; the signal goes once.
        DestructionCase{"Cargo", CargoCell, 2, 1, {EnergyCell, CabinCell, BlockCell}, {CargoCell}, 400},
        DestructionCase{"EnergyAtTheEnd", EnergyCell, 0, 0, {CabinCell, BlockCell, CargoCell}, {EnergyCell}, 400}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(VehicleConstructorTest, ReassemblyRefillsTheTankToWhatRemains)
{
    BuildLayout(false);
    constructor->AssembleVehicle();
    // Nearly empty before the hit (as after a long drive): a tiny tank, then the real capacity
    // back without refilling it.
    wheels->ResetEnergy();
    wheels->AddEnergy(0.001f);
    wheels->ResetEnergy();
    ASSERT_FLOAT_EQ(wheels->CurrentFuel(), 0.001f);

    Destroy(*block);
    EXPECT_FLOAT_EQ(wheels->TotalEnergy(), 3.0f);
    EXPECT_FLOAT_EQ(wheels->CurrentFuel(), 3.0f);

    Destroy(*energy);
    EXPECT_FLOAT_EQ(wheels->TotalEnergy(), 2.0f) << "only the cabin's energy is left";
    EXPECT_FLOAT_EQ(wheels->CurrentFuel(), 2.0f);
}

TEST_F(VehicleConstructorTest, DestructionBeforeTheRunOrAfterTheConstructorIsGoneIsHarmless)
{
    BuildLayout(false);
    Destroy(*block);  // in the garage: nobody listens yet
    EXPECT_EQ(globalLost + lostSignals, 0);
    EXPECT_TRUE(block->transform().parent() == grid);

    constructor->AssembleVehicle();
    constructor.reset();
    Destroy(*cargo);  // the part must not call into a constructor that is gone
    EXPECT_EQ(globalLost + lostSignals, 0);
}

}  // namespace
}  // namespace bc
