#pragma once

namespace bc {

class Level;

// Builds the run's level when the scene is composed and wins the run at the end of its track.
// Its work is done at construction and in its end-of-track handler; the one thing others read
// is which level it built.
class ILevelSpawner {
public:
    virtual ~ILevelSpawner() = default;
    // The level built for this run; null when the settings had none to offer.
    virtual Level* CurrentLevel() const = 0;
};

}  // namespace bc
