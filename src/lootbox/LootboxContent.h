#pragma once
// What one lootbox grants: part kinds in grant order (the same kind may come twice).
#include <utility>
#include <vector>

namespace bc {

class GridPartInfo;

class LootboxContent {
public:
    LootboxContent() = default;
    explicit LootboxContent(std::vector<const GridPartInfo*> items) : _items(std::move(items)) {}
    const std::vector<const GridPartInfo*>& Items() const { return _items; }

private:
    std::vector<const GridPartInfo*> _items;
};

}  // namespace bc
