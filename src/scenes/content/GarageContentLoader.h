#pragma once
// Reads garage.json (content/README.md describes it) into GameContent's settings records of
// the garage: the grid with its cells' looks (GridConstructor), the main part, the parts the
// menu offers and the starter layout (PartSpawner), and PartMover's touch offset. Called by
// LoadContent after the parts, which these records name.
//
// The first vehicle is placed without any test and assembled at once, so the starter layout
// must fit the grid, keep its parts apart and make a vehicle that can start.
#include "scenes/content/ContentNode.h"

namespace bc {

struct GameContent;

class GarageContentLoader {
public:
    // Throws content::Problem naming the JSON path and what is wrong.
    static void Read(const content::Json& file, GameContent& out);
};

}  // namespace bc
