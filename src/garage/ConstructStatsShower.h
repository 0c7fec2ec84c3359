#pragma once
// The garage's vehicle totals panel: weight, energy and power of every part object of the
// garage, as the spawner totals them, in one rich-text label.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/Text.h"
#include "grid/IGridPartSpawner.h"

namespace bc {

class ConstructStatsShower final : public Component, public IInjectable {
public:
    void SetWidgets(Text* statText, float valueCharSize, float nameCharSize);  // scene builder side
    void Construct(DiContainer& container) override;
    void Construct(IGridPartSpawner& partSpawner);
    void OnDestroy() override;

    void PartSpawnerOnStatsUpdated();

    // The panel's text for these totals: "<size=V>350 <size=N>WEIGHT " then ENERGY, then POWER,
    // the sizes written with a '.' whatever the locale.
    static std::string Render(const IGridPartSpawner::Stats& stats, float valueCharSize, float nameCharSize);

private:
    Ref<Text> _statText;
    float _valueCharSize = 56.0f;
    float _nameCharSize = 32.0f;
    // The spawner's own map, read at every update (not copied). The spawner is a service of the
    // scene's container, which outlives every object of the scene.
    const IGridPartSpawner::Stats* _currentStats = nullptr;
    IGridPartSpawner* _partSpawner = nullptr;
};

}  // namespace bc
