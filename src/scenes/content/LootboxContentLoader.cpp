#include "scenes/content/LootboxContentLoader.h"

#include <algorithm>
#include <string>

#include "scenes/GameContent.h"
#include "scenes/content/GarageContentLoader.h"

namespace bc {
namespace {

using content::Node;

// A granted cargo would be one more unit the next run has to carry, beside its objective's.
const GridPartInfo& GrantablePart(const Node& n, const GameContent& content)
{
    const GridPartInfo& part = GarageContentLoader::InventoryKind(n, content);
    if (part.Part().Type() == PartType::Cargo)
        n.Fail("\"" + part.Part().Id() +
               "\" is cargo, which the levels hand out; a granted one would have to ride along on the next run");
    return part;
}

int WholeNumberFrom1To(const Node& n, int highest)
{
    const int value = n.Integer();
    if (value < 1 || value > highest)
        n.Fail(fmt::format("must be a whole number from 1 to {}, got {}", highest, value));
    return value;
}

}  // namespace

void LootboxContentLoader::Read(const content::Json& file, GameContent& out)
{
    const Node root(file, "");
    root.ExpectObject({"boxes", "randomPool", "itemsPerRandomShuffle"});
    LootboxesContent& lootboxes = out.lootboxes;

    // No box at all is allowed: every unlock then draws from the pool.
    for (const Node& box : root.Member("boxes").Elements()) {
        std::vector<const GridPartInfo*> items;
        for (const Node& item : box.NonEmptyElements("part: an opened box grants what it holds"))
            items.push_back(&GrantablePart(item, out));
        lootboxes.boxes.push_back(std::move(items));
    }

    std::vector<const GridPartInfo*> listed;
    for (const Node& entry : root.Member("randomPool").NonEmptyElements("part: unlocks past the boxes draw from it")) {
        entry.ExpectObject({"part", "weight"});
        const Node partNode = entry.Member("part");
        const GridPartInfo& part = GrantablePart(partNode, out);
        if (std::find(listed.begin(), listed.end(), &part) != listed.end())
            partNode.Fail("\"" + part.Part().Id() + "\" is listed twice; give it a higher weight instead");
        listed.push_back(&part);
        const int weight = WholeNumberFrom1To(entry.Member("weight"), MaxWeight);
        lootboxes.randomPool.insert(lootboxes.randomPool.end(), static_cast<std::size_t>(weight), &part);
    }

    if (const auto items = root.Optional("itemsPerRandomShuffle"))
        lootboxes.itemsPerRandomShuffle = WholeNumberFrom1To(*items, MaxItemsPerRandomShuffle);
}

}  // namespace bc
