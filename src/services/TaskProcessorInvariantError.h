#pragma once
// The task processor found its own bookkeeping broken (a worker stepped from inside a step, a
// finished worker that steps again). The tick stops; the container's tick boundary logs it.
#include <stdexcept>

namespace bc {

class TaskProcessorInvariantError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace bc
