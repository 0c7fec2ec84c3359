/*
 * Keeps one label in step with the part spawner's totals. Construct holds on to the spawner's live
 * map and subscribes, and each update re-reads that map and rebuilds the whole text through
 * Render. SetWidgets has to come before Construct, which draws at once: setting the label later
 * does not redraw it.
 */
#include "garage/ConstructStatsShower.h"

#include <fmt/format.h>

#include <utility>

#include "engine/di/DiContainer.h"
#include "engine/ui/NumberFormat.h"

namespace bc {

namespace {

int Total(const IGridPartSpawner::Stats& stats, CarPartStatsType type)
{
    // A type without an entry counts as 0, so its number is still printed.
    const auto found = stats.find(type);
    return found == stats.end() ? 0 : found->second;
}

}  // namespace

void ConstructStatsShower::SetWidgets(Text* statText, float valueCharSize, float nameCharSize)
{
    _statText = statText;
    _valueCharSize = valueCharSize;
    _nameCharSize = nameCharSize;
}

void ConstructStatsShower::Construct(DiContainer& container) { Construct(container.Resolve<IGridPartSpawner>()); }

void ConstructStatsShower::Construct(IGridPartSpawner& partSpawner)
{
    _partSpawner = &partSpawner;
    _currentStats = &partSpawner.CurrentStats();
    // The spawner offers a plain subscribe/unsubscribe pair; the handler names this component,
    // so it is also skipped once the component is gone, should OnDestroy never have run.
    partSpawner.SubscribeStatsUpdated(Event<>::Handler::Method(this, &ConstructStatsShower::PartSpawnerOnStatsUpdated));
    // Draws the totals as they stand now instead of waiting for the first update.
    PartSpawnerOnStatsUpdated();
}

void ConstructStatsShower::OnDestroy()
{
    // Null when Construct never ran or an earlier call already unsubscribed, so a repeated call
    // does nothing.
    if (_partSpawner)
        _partSpawner->UnsubscribeStatsUpdated(
            Event<>::Handler::Method(this, &ConstructStatsShower::PartSpawnerOnStatsUpdated));
    _partSpawner = nullptr;
}

std::string ConstructStatsShower::Render(const IGridPartSpawner::Stats& stats, float valueCharSize, float nameCharSize)
{
    const std::string value = NumberFormat::SizeTag(valueCharSize);
    const std::string name = NumberFormat::SizeTag(nameCharSize);
    std::string text;
    // This list fixes the order, not the map: weight 350 and power 40 alone read 350 WEIGHT 0
    // ENERGY 40 POWER, with a trailing space.
    for (const auto& [type, label] :
         {std::pair{CarPartStatsType::WEIGHT, "WEIGHT"}, std::pair{CarPartStatsType::ENERGY, "ENERGY"},
          std::pair{CarPartStatsType::POWER, "POWER"}})
        text += fmt::format("{}{} {}{} ", value, Total(stats, type), name, label);
    return text;
}

void ConstructStatsShower::PartSpawnerOnStatsUpdated()
{
    if (!_currentStats) return;
    if (Text* text = _statText.Get()) text->SetText(Render(*_currentStats, _valueCharSize, _nameCharSize));
}

}  // namespace bc
