#pragma once
// A mark at a percent of a track, raised when a TrackProjector following the track moves
// forward past it (see TrackProjector for the exact rule).
#include <string>

#include "engine/core/Event.h"

namespace bc {

struct SplineTrigger {
    std::string name;
    double percent = 0;  // 0..1 along the track
    Event<> onCross;
};

}  // namespace bc
