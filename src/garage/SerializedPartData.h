#pragma once
// The stored record of one inventory entry in "AvailableSavedParts" and "AddedParts": a part
// definition's ID and a count, written as compact JSON in exactly this member order:
// {"ID":"wheel_small","Quantity":2}.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/json/Json.h"

namespace bc {

struct SerializedPartData {
    SerializedPartData() = default;
    SerializedPartData(std::string iD, std::int32_t quantity) : ID(std::move(iD)), Quantity(quantity) {}

    std::string ID;
    std::int32_t Quantity = 0;
};

BC_JSON_RECORD(SerializedPartData, ID, Quantity)

}  // namespace bc
