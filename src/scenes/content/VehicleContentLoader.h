#pragma once
// Reads vehicle.json (content/README.md describes it) into GameContent's settings records of
// how the assembled vehicle drives: WheelsController's torques, top speed, fuel use, when it
// counts as stuck and the layers its ground rays hit, and CenterOfMassFixer's offset.
#include "scenes/content/ContentNode.h"

namespace bc {

struct GameContent;

class VehicleContentLoader {
public:
    // Throws content::Problem naming the JSON path and what is wrong.
    static void Read(const content::Json& file, GameContent& out);
};

}  // namespace bc
