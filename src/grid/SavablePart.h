#pragma once
// The stored record of one placed part in "PlayerSavedParts": the definition ID, the pivot
// cell and the quarter turns applied, written as compact JSON in exactly this member order.
#include <string>

#include "engine/json/Json.h"
#include "engine/math/Math.h"

namespace bc {

struct SavablePart {
    SavablePart() = default;
    SavablePart(std::string id, Vector2Int gridPosition, int rotation)
        : ID(std::move(id)), GridPosition(gridPosition), Rotation(rotation)
    {
    }
    std::string ID;
    Vector2Int GridPosition{0, 0};
    int Rotation = 0;
};

BC_JSON_RECORD(SavablePart, ID, GridPosition, Rotation)

}  // namespace bc
