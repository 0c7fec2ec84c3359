/*
 * Sets up a vehicle scene and counts what the vehicle services report. The fixture's constructor
 * hooks counters to the signal bus and to the global event channel, then makes the vehicle root
 * and the grid. A test adds parts, calls Compose to create the services over them, and starts the
 * assembly itself. Parts go into both the grid handler and the fake spawner, and the services read
 * them from there. Afterwards the test raises damage reports and reads the outcome from the
 * counters, the parts' parents and their bodies.
 */
#pragma once
// A hand-built vehicle scene: a vehicle root (rigid body, track projector, wrapper, inactive as
// in the garage), a one-row grid on the real grid model, part objects of every kind made like
// the part template makes them, and the vehicle services wired as the composition root wires
// them. Signals and lost-run broadcasts are counted.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "vehicle/VehicleWrapper.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshDistortion.h"
#include "engine/scene/Scene.h"
#include "grid/GridInfo.h"
#include "grid/GridInfoHandler.h"
#include "grid/GridPart.h"
#include "grid/IGridPartSpawner.h"
#include "grid/MainGridPart.h"
#include "services/PlayerPrefsService.h"
#include "support/EngineFixture.h"
#include "support/FakeGridConstructor.h"
#include "vehicle/CenterOfMassFixer.h"
#include "vehicle/VehicleConstructor.h"
#include "vehicle/WheelsController.h"
#include "parts/CarPart.h"
#include "parts/MainPart.h"
#include "parts/PartDamageController.h"
#include "parts/PartInfo.h"
#include "parts/WheelPart.h"

namespace bc::test {

// The spawner as the assembly sees it: the shared part list and the main part.
class FakePartSpawner final : public IGridPartSpawner {
public:
    bool Spawn(const PartTemplate&) override { return false; }
    // Null until a cabin has been made, which is how a test gets an assembly without a main part.
    MainGridPart* MainPart() const override { return mainPart.Get(); }
    std::vector<Ref<GridPart>>& SpawnedParts() override { return parts; }
    const Stats& CurrentStats() const override { return _stats; }
    void SubscribeStatsUpdated(Event<>::Handler) override {}
    void UnsubscribeStatsUpdated(const Event<>::Handler&) override {}
    // Only counts the call: a first-launch test has to lay out the parts itself beforehand.
    void ConstructFirstVehicle() override { ++firstVehicleBuilds; }

    std::vector<Ref<GridPart>> parts;
    Ref<MainGridPart> mainPart;
    int firstVehicleBuilds = 0;

private:
    Stats _stats;
};

// Every field has a default, so a test names only what matters to it; designated initializers must
// keep the order declared here.
struct PartRecipe {
    PartType type = PartType::Block;
    int cell = 0;  // column of the one-row grid; also the part's x under the grid
    float weight = 1;
    float durability = 4;
    float energy = 0;
    float power = 0;
    float breakingTorque = 0;
};

class VehicleFixture : public EngineFixture {
protected:
    VehicleFixture()
    {
        // Written to the in-memory store, which prefsScope has already put in place. A
        // first-launch test sets it back to true before it calls Initialize.
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, false);
        bus.DeclareSignal<VehicleReadyEvent>();
        bus.DeclareSignal<CargoNotAttachedEvent>();
        bus.DeclareSignal<GameOverEvent>();
        bus.DeclareSignal<GameStartEvent>();
        bus.DeclareSignal<GameSignals::CanisterCollectEvent>();
        bus.DeclareSignal<GameSignals::CargoObjectiveCheckEvent>();
        bus.DeclareSignal<GameSignals::EnergyRanOutEvent>();
        bus.DeclareSignal<GameSignals::VehicleDamagedEvent>();
        connections.push_back(bus.Subscribe<VehicleReadyEvent>([this] { ++ready; }));
        connections.push_back(bus.Subscribe<CargoNotAttachedEvent>([this] { ++cargoNotAttached; }));
        // Only lost runs count; a win adds 0.
        connections.push_back(bus.Subscribe<GameOverEvent>([this](GameOverEvent& e) { lostSignals += e.IsWin ? 0 : 1; }));
        connections.push_back(bus.Subscribe<GameSignals::EnergyRanOutEvent>(
            [this](GameSignals::EnergyRanOutEvent& e) { ranOut.push_back(e.IsRanOut); }));
        connections.push_back(bus.Subscribe<GameSignals::VehicleDamagedEvent>([this] { ++damaged; }));
        // Answers the garage check by calling back into the constructor, so Compose must have run
        // before this signal fires. cargoPlaced is read at that moment, so a test can still change
        // it after Compose.
        connections.push_back(bus.Subscribe<GameSignals::CargoObjectiveCheckEvent>([this] { constructor->ObjectiveCheckResponce(cargoPlaced); }));
        // Counted apart from the bus because the two can differ: destroying the cargo gives 2
        // lost-run broadcasts here but 1 lost signal on the bus.
        globalGameOver = EventManager::Connect<GameOverEvent>(this, &VehicleFixture::OnGlobalGameOver);

        GameObject& root = scene().CreateGameObject("Vehicle");
        root.SetActive(false);
        body = &root.AddComponent<Rigidbody>();
        projector = &root.AddComponent<TrackProjector>();
        wrapper = &root.AddComponent<VehicleWrapper>();
        wrapper->SetParts(body, projector);
        grid = &scene().CreateGameObject("Grid").transform();
        grid->SetPosition({0, 2, 0});
    }
    ~VehicleFixture() override
    {
        // The handler is bound to this fixture, so it is disconnected before the teardown goes any
        // further.
        globalGameOver.Reset();
        // The services let go of the parts before the scene goes.
        constructor.reset();
    }

    void OnGlobalGameOver(GameOverEvent& e) { globalLost += e.IsWin ? 0 : 1; }

    // The services, as the composition root makes them.
    void Compose(WheelsController::Settings::Fields wheelFields = {}, Vector3 offset = Vector3(0))
    {
        // The vehicle constructor takes the other two services by reference, so it is created
        // last.
        comFixer = std::make_unique<CenterOfMassFixer>(CenterOfMassFixer::Settings(offset), *wrapper);
        wheels = std::make_unique<WheelsController>(*wrapper, WheelsController::Settings(wheelFields), bus);
        constructor = std::make_unique<VehicleConstructor>(*comFixer, *wheels, gridHandler, spawner, *wrapper, bus);
    }

    GridPart& Part(const PartRecipe& recipe)
    {
        PartInfo::Definition d;
        d.type = recipe.type;
        // Parts of one type share this id; the grid part's own id, set below, is its cell number.
        d.id = std::string(ToString(recipe.type));
        d.weight = recipe.weight;
        d.durability = recipe.durability;
        d.energy = recipe.energy;
        d.power = recipe.power;
        d.breakingTorque = recipe.breakingTorque;
        PartInfo& info = infos.emplace_back(d);

        GameObject& object = scene().CreateGameObject(d.id, grid);
        object.transform().SetLocalPosition({static_cast<float>(recipe.cell), 0, 0});
        CarPart* carPart = nullptr;
        if (recipe.type == PartType::Cabin)
            carPart = &object.AddComponent<MainPart>();
        else if (recipe.type == PartType::Wheel)
            carPart = &AddWheel(object);
        else
            carPart = &object.AddComponent<CarPart>();
        carPart->SetInfo(&info);
        // The cabin needs the main variant of both components: MainPart above and MainGridPart
        // here.
        GridPart& part = recipe.type == PartType::Cabin ? object.AddComponent<MainGridPart>() : object.AddComponent<GridPart>();
        GridPart::TemplateValues values;
        // Links to the left and right neighbours only: a part in cell 2 can join cells 1 and 3,
        // while one in cell 5 stays loose if cell 4 is empty.
        values.connectionPoints = {{-1, 0}, {1, 0}};
        part.SetTemplate(values, {}, carPart);
        part.SetId(std::to_string(recipe.cell));
        part.SetPivotPosition(recipe.cell, 0);
        MeshDistortion& distortion = object.AddComponent<MeshDistortion>();
        distortion.entries.emplace_back();
        PartDamageController& damage = object.AddComponent<PartDamageController>();
        damage.SetVisualDistort(&distortion);
        part.SetDamageController(&damage);

        gridHandler.RecordPart(part);
        spawner.parts.emplace_back(&part);
        // The cast is valid because a cabin was given a MainGridPart above. A second cabin would
        // replace the first as main part.
        if (recipe.type == PartType::Cabin) spawner.mainPart = static_cast<MainGridPart*>(&part);
        return part;
    }

    // A wheel part; the physics wheel joins in the tests that drive.
    virtual WheelPart& AddWheel(GameObject& object) { return object.AddComponent<WheelPart>(); }

    // Durability plays no role here, so one call is fatal even for a sturdy part, and a test can
    // repeat it to check that a second report changes nothing.
    static void Destroy(GridPart& part)
    {
        // As a fatal hit does: the damage report reaches the grid part and from there the vehicle.
        part.DamageController()->PartDestroyed().Raise("test");
    }
    // Debris has no parent and a body of its own. The exact mass comparison works because the mass
    // is a fixed constant, not a sum of weights.
    static bool IsDebris(const GridPart& part)
    {
        const Rigidbody* own = part.GetComponent<Rigidbody>();
        return part.transform().parent() == nullptr && own && own->mass() == VehicleConstructor::DebrisMass;
    }
    // Not the opposite of IsDebris: a part still lying in the grid is neither.
    bool IsAttached(const GridPart& part) const
    {
        return part.transform().parent() == &wrapper->transform() && !part.GetComponent<Rigidbody>();
    }

    MemoryPreferenceStore prefs;
    // Declared after the store it refers to, so it ends before the store is destroyed.
    PlayerPrefs::Scope prefsScope{prefs};
    SignalBus bus;
    // Declared after the bus, so the handlers are dropped while the bus still exists.
    std::vector<Connection> connections;  // the test's own handlers on the bus
    Connection globalGameOver;
    // A deque, because each CarPart keeps a pointer to its info: adding at the end leaves earlier
    // elements in place, where a growing vector would move them.
    std::deque<PartInfo> infos;
    // One row of eight columns, so recipes use cells 0 to 7.
    FakeGridConstructor gridConstructor{GridInfo::Make({8, 1}, {1, 1})};
    GridInfoHandler gridHandler{gridConstructor};
    FakePartSpawner spawner;
    Rigidbody* body = nullptr;
    TrackProjector* projector = nullptr;
    VehicleWrapper* wrapper = nullptr;
    Transform* grid = nullptr;
    std::unique_ptr<CenterOfMassFixer> comFixer;
    std::unique_ptr<WheelsController> wheels;
    std::unique_ptr<VehicleConstructor> constructor;

    bool cargoPlaced = true;  // the garage's answer to the cargo check
    int ready = 0, cargoNotAttached = 0, lostSignals = 0, globalLost = 0, damaged = 0;
    // Keeps each flag in order, so a repeated signal shows up as an extra element.
    std::vector<bool> ranOut;
};

}  // namespace bc::test
