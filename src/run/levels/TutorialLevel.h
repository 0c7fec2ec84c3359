#pragma once
// The first level a player ever drives. On the first launch the first trigger of its track's
// first trigger group stops time (the tutorial then asks the player to release).
#include "run/levels/Level.h"

namespace bc {

class TutorialLevel final : public Level {
public:
    void Start() override;

private:
    void OnTriggerPassed();
};

}  // namespace bc
