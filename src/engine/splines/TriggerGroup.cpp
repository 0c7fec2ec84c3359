/*
 * Creates each trigger in place in the group's deque.
 */
#include "engine/splines/TriggerGroup.h"

#include <algorithm>

namespace bc {

SplineTrigger& TriggerGroup::AddTrigger(double percent, std::string name)
{
    SplineTrigger& trigger = _triggers.emplace_back();
    trigger.name = std::move(name);
    // An input of 1.2 becomes 1, which a projection can still reach.
    trigger.percent = std::clamp(percent, 0.0, 1.0);
    return trigger;
}

}  // namespace bc
