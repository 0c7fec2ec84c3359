// Cost of turning a full garage into the vehicle (the start button) and of rebuilding it after
// a part is destroyed (every fatal hit in a run). The vehicle is 30 one-cell parts on a 6 × 5
// grid, each connected to its four neighbours: the cabin in the middle, a cargo part, wheels
// along the bottom row, blocks elsewhere, with real bodies and box colliders. The rebuild cuts
// off a corner column of five parts.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "vehicle/VehicleWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/IRenderer.h"
#include "engine/render/MeshDistortion.h"
#include "engine/scene/Scene.h"
#include "grid/GridInfo.h"
#include "grid/GridInfoHandler.h"
#include "grid/IGridPartSpawner.h"
#include "grid/MainGridPart.h"
#include "support/FakeGridConstructor.h"
#include "vehicle/CenterOfMassFixer.h"
#include "vehicle/VehicleConstructor.h"
#include "vehicle/WheelsController.h"
#include "parts/MainPart.h"
#include "parts/PartDamageController.h"
#include "parts/PartInfo.h"
#include "parts/WheelPart.h"

namespace bc {
namespace {

constexpr Vector2Int kRect{6, 5};

class Spawner final : public IGridPartSpawner {
public:
    bool Spawn(const PartTemplate&) override { return false; }
    MainGridPart* MainPart() const override { return main.Get(); }
    std::vector<Ref<GridPart>>& SpawnedParts() override { return parts; }
    const Stats& CurrentStats() const override { return _stats; }
    void SubscribeStatsUpdated(Event<>::Handler) override {}
    void UnsubscribeStatsUpdated(const Event<>::Handler&) override {}
    void ConstructFirstVehicle() override {}
    std::vector<Ref<GridPart>> parts;
    Ref<MainGridPart> main;

private:
    Stats _stats;
};

// One garage with its vehicle services, ready to assemble.
class Garage {
public:
    Garage()
    {
        _engine.scenes().Register(0, "Bench", [](Scene&) {});
        _engine.scenes().LoadScene(0);
        _engine.scenes().ApplyPendingLoad();
        Scene& scene = *_engine.scenes().activeScene();
        bus.DeclareSignal<VehicleReadyEvent>();
        bus.DeclareSignal<CargoNotAttachedEvent>();
        bus.DeclareSignal<GameOverEvent>();
        bus.DeclareSignal<GameSignals::CanisterCollectEvent>();
        bus.DeclareSignal<GameSignals::CargoObjectiveCheckEvent>();
        bus.DeclareSignal<GameSignals::EnergyRanOutEvent>();

        GameObject& root = scene.CreateGameObject("Vehicle");
        root.SetActive(false);
        Rigidbody& body = root.AddComponent<Rigidbody>();
        TrackProjector& projector = root.AddComponent<TrackProjector>();
        VehicleWrapper& wrapper = root.AddComponent<VehicleWrapper>();
        wrapper.SetParts(&body, &projector);
        Transform& grid = scene.CreateGameObject("Grid").transform();

        for (PartType type : {PartType::Block, PartType::Cargo, PartType::Wheel, PartType::Cabin, PartType::Energy}) {
            PartInfo::Definition d;
            d.type = type;
            d.id = std::string(ToString(type));
            d.weight = 1;
            d.durability = 4;
            d.energy = 1;
            _infos.emplace_back(d);
        }
        for (int y = 0; y < kRect.y; ++y)
            for (int x = 0; x < kRect.x; ++x) {
                const PartType type = Vector2Int(x, y) == Vector2Int(2, 2) ? PartType::Cabin
                                      : Vector2Int(x, y) == Vector2Int(3, 3) ? PartType::Cargo
                                      : y == 0                               ? PartType::Wheel
                                                                             : PartType::Block;
                MakePart(scene, grid, type, {x, y});
            }
        _com = std::make_unique<CenterOfMassFixer>(CenterOfMassFixer::Settings(), wrapper);
        _wheels = std::make_unique<WheelsController>(wrapper, WheelsController::Settings(), bus);
        constructor = std::make_unique<VehicleConstructor>(*_com, *_wheels, _handler, _spawner, wrapper, bus);
    }
    ~Garage()
    {
        constructor.reset();
        _engine.scenes().UnloadAll();
    }

    // The first part of the rightmost column: with it gone that whole column falls off.
    GridPart& Corner() { return *_spawner.parts[kRect.x - 1].Get(); }

    std::unique_ptr<VehicleConstructor> constructor;
    SignalBus bus;
    Connection cargoCheck;  // the garage screen's answer, see below

private:
    void MakePart(Scene& scene, Transform& grid, PartType type, Vector2Int cell)
    {
        GameObject& object = scene.CreateGameObject("Part", &grid);
        object.transform().SetLocalPosition({0, static_cast<float>(cell.y), static_cast<float>(cell.x)});
        CarPart* carPart = nullptr;
        if (type == PartType::Cabin) {
            carPart = &object.AddComponent<MainPart>();
        } else if (type == PartType::Wheel) {
            WheelPart& wheel = object.AddComponent<WheelPart>();
            WheelCollider& collider = object.AddComponent<WheelCollider>();
            collider.SetEnabled(false);
            wheel.SetWheel(&collider);
            carPart = &wheel;
        } else {
            carPart = &object.AddComponent<CarPart>();
        }
        carPart->SetInfo(&_infos[static_cast<std::size_t>(type)]);  // made in the kinds' order
        GridPart& part = type == PartType::Cabin ? object.AddComponent<MainGridPart>() : object.AddComponent<GridPart>();
        GridPart::TemplateValues values;
        // The last column hangs from its bottom wheel alone (each of its parts reaches only the
        // one above), so cutting that wheel loses the column.
        if (cell.x == kRect.x - 1)
            values.connectionPoints = {{0, 1}};
        else if (cell.x == kRect.x - 2 && cell.y > 0)
            values.connectionPoints = {{-1, 0}, {0, 1}, {0, -1}};
        else
            values.connectionPoints = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        part.SetTemplate(values, {}, carPart);
        part.SetId(std::to_string(cell.x) + "_" + std::to_string(cell.y));
        part.SetPivotPosition(cell);
        object.AddComponent<BoxCollider>();
        MeshDistortion& distortion = object.AddComponent<MeshDistortion>();
        distortion.entries.emplace_back();
        PartDamageController& damage = object.AddComponent<PartDamageController>();
        damage.SetVisualDistort(&distortion);
        part.SetDamageController(&damage);
        _handler.RecordPart(part);
        _spawner.parts.emplace_back(&part);
        if (type == PartType::Cabin) _spawner.main = static_cast<MainGridPart*>(&part);
    }

    NullRenderer _renderer{{1280, 720}};
    ScriptedInput _input;
    Engine _engine{_renderer, _input, false};
    std::deque<PartInfo> _infos;
    test::FakeGridConstructor _constructor{GridInfo::Make(kRect, {1, 1})};
    GridInfoHandler _handler{_constructor};
    Spawner _spawner;
    std::unique_ptr<CenterOfMassFixer> _com;
    std::unique_ptr<WheelsController> _wheels;
};

struct BenchEnvironment {
    BenchEnvironment()
    {
        Log::SetLevel(LogLevel::Warn);
        Time::Reset();
        Input::Reset();
    }
    MemoryPreferenceStore prefs;
    PlayerPrefs::Scope scope{prefs};
};

// The garage screen is not there to answer the cargo check: answer yes, as it would.
std::unique_ptr<Garage> MakeGarageThatAnswersTheCargoCheck()
{
    auto garage = std::make_unique<Garage>();
    garage->cargoCheck = garage->bus.Subscribe<GameSignals::CargoObjectiveCheckEvent>(
        [g = garage.get()] { g->constructor->ObjectiveCheckResponce(true); });
    return garage;
}

void BM_AssembleVehicle30Parts(benchmark::State& state)
{
    BenchEnvironment env;
    for (auto _ : state) {
        state.PauseTiming();
        auto garage = MakeGarageThatAnswersTheCargoCheck();
        state.ResumeTiming();
        garage->constructor->AssembleVehicle();
        state.PauseTiming();
        if (!garage->constructor->IsAssembled()) state.SkipWithError("the vehicle did not assemble");
        garage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AssembleVehicle30Parts)->Unit(benchmark::kMicrosecond);

void BM_ReassembleVehicle30Parts(benchmark::State& state)
{
    BenchEnvironment env;
    for (auto _ : state) {
        state.PauseTiming();
        auto garage = MakeGarageThatAnswersTheCargoCheck();
        garage->constructor->AssembleVehicle();
        GridPart& corner = garage->Corner();
        state.ResumeTiming();
        // A fatal hit on the corner wheel: cut out, rebuilt, its column falls off as debris.
        corner.DamageController()->PartDestroyed().Raise("bench");
        state.PauseTiming();
        if (garage->constructor->ConnectedParts().size() != 25) state.SkipWithError("the column did not fall off");
        garage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReassembleVehicle30Parts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bc
