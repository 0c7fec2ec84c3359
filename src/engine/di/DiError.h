#pragma once
// A wiring fault of a scene: a missing binding, a dependency cycle, a service whose creation
// failed, a signal used without being declared. It ends the composition of the scene; the scene
// loader turns it into a clear exit. The message names the chain of services involved.
#include <stdexcept>
#include <string>

namespace bc {

class DiError : public std::runtime_error {
public:
    explicit DiError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bc
