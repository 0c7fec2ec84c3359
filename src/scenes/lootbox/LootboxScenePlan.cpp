/*
 * Flattens the fixed boxes and then the random pool into one list of distinct kinds, each with its
 * model and label ready, and turns the pool's odds into text. Kinds are told apart by pointer,
 * both when the list is built and when Find searches it.
 */
#include "scenes/lootbox/LootboxScenePlan.h"

#include <fmt/core.h>

#include <algorithm>

#include "grid/GridPartInfo.h"
#include "lootbox/LootboxGrant.h"
#include "parts/PartInfo.h"
#include "scenes/GameContent.h"

namespace bc {
std::string LootboxScenePlan::Label(const GridPartInfo& part)
{
    const std::string& name = part.Part().PartName();
    return name.empty() ? part.Part().Id() : name;
}

LootboxScenePlan LootboxScenePlan::Prepare(const LootboxesContent& boxes)
{
    LootboxScenePlan plan;
    const LootboxPartModelLook look{boxes.scene.itemSize, boxes.scene.itemYaw};
    auto add = [&plan, &look](const GridPartInfo* part) {
        // Null entries are skipped, and a kind already listed is not prepared again: boxes {A, B}
        // and {B, C} with pool {C, D} give A, B, C, D.
        if (!part || plan.Find(part)) return;
        plan.items.push_back({part, LootboxPartModel::Prepare(*part, look), Label(*part)});
    };
    for (const auto& box : boxes.boxes)
        for (const GridPartInfo* part : box) add(part);
    for (const GridPartInfo* part : boxes.randomPool) add(part);

    // From the pool itself, so the numbers cannot drift from what the draw does.
    for (const LootboxGrant::Odds& odds : LootboxGrant::PoolOdds(boxes.randomPool))
        plan.odds.push_back({Label(*odds.part), fmt::format("{:.1f}%", odds.chance * 100.0)});
    return plan;
}

const LootboxScenePlan::Item* LootboxScenePlan::Find(const GridPartInfo* part) const
{
    const auto it = std::find_if(items.begin(), items.end(), [part](const Item& item) { return item.part == part; });
    return it == items.end() ? nullptr : &*it;
}

}  // namespace bc
