#pragma once
// A partner start-up step of the launcher. Initilize answers a timed sequence to await; what it
// yields (a configuration, a result) is read from the initialiser once the sequence is done.
#include <string>

#include "engine/core/Coroutine.h"

namespace bc {

class IInitilizable {
public:
    virtual ~IInitilizable() = default;
    virtual Coroutine Initilize(std::string uuid) = 0;
};

}  // namespace bc
