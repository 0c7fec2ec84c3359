#pragma once
#include "grid/GridPart.h"

namespace bc {

// The part template of the vehicle's main part (the cabin); the spawner keeps it by this class.
class MainGridPart final : public GridPart {};

}  // namespace bc
