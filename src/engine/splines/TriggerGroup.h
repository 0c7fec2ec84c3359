#pragma once
// A named list of triggers on one track (a level may keep, say, its tutorial marks apart from
// the rest). Triggers are kept in a deque so that adding one never moves the others: a
// subscriber may hold a reference to a trigger for as long as the track lives.
#include <deque>
#include <string>

#include "engine/splines/SplineTrigger.h"

namespace bc {

class TriggerGroup {
public:
    explicit TriggerGroup(std::string name = {}) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    // The percent is clamped to 0..1.
    SplineTrigger& AddTrigger(double percent, std::string name = {});
    std::size_t triggerCount() const { return _triggers.size(); }
    SplineTrigger& trigger(std::size_t index) { return _triggers.at(index); }
    const SplineTrigger& trigger(std::size_t index) const { return _triggers.at(index); }

private:
    std::string _name;
    std::deque<SplineTrigger> _triggers;
};

}  // namespace bc
