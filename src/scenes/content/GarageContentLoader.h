#pragma once
// Reads garage.json (content/README.md describes it) into GameContent's settings records of
// the garage: the grid with its cells' looks (GridConstructor), the main part, the parts a
// saved layout may name and the starter layout (PartSpawner), the garage menu's content
// (GarageMenuContent: tabs, starting inventory, cargo per level, cargo tip) and PartMover's
// touch offset. Called by LoadContent after the parts, which these records name.
//
// The first vehicle is placed without any test and assembled at once, so the starter layout
// must fit the grid, keep its parts apart and make a vehicle that can start. The inventory
// keeps one entry (one cell) per kind and loses units of kinds without a cell, so the menu's
// lists name each kind once, only kinds it has a tab for, and every kind of the starter layout.
#include "scenes/content/ContentNode.h"

namespace bc {

class GridPartInfo;
struct GameContent;

class GarageContentLoader {
public:
    // Throws content::Problem naming the JSON path and what is wrong.
    static void Read(const content::Json& file, GameContent& out);

    // The kind named by `n` if the garage's inventory can hold it: a known part that a saved
    // layout can name, no Cabin (the main part is never handed out), of a type with a tab.
    // For every list that fills the inventory; needs the spawner and the menu order read.
    // `mainPartCell`: the starting inventory may name the main part, for its empty cell.
    static const GridPartInfo& InventoryKind(const content::Node& n, const GameContent& content,
                                             bool mainPartCell = false);
};

}  // namespace bc
