#pragma once
// Reads levels.json (content/README.md describes it) into GameContent: the level templates,
// the coin and canister templates with their collect effects, the scenery environments and the
// ocean, and the settings records of LevelSpawner (tutorial and order of levels) and
// GameTimeController. Called by LoadContent after the other files.
//
// It checks what a scene would trip over: every track starts under the garage (the assembled
// vehicle drops onto it) and runs forwards; gaps lie inside the track and away from the start;
// pickups sit on the track and high enough that their trigger stays clear of the ground, which
// would otherwise collect them at once; the tutorial exists and has its time stop; the scenery
// tiles reach past every level's ends.
#include "scenes/content/ContentNode.h"

namespace bc {

struct GameContent;

class LevelContentLoader {
public:
    // Throws content::Problem naming the JSON path and what is wrong.
    static void Read(const content::Json& file, GameContent& out);

    // The garage grid stands above z = 0; the starter vehicle spans a few units around it.
    static constexpr float StartBehind = -4.0f;  // a track starts at or behind this z
    static constexpr float StartAhead = 6.0f;    // ... and stays low and solid up to here
    static constexpr float StartHighest = 1.5f;  // the highest point allowed under the garage
    // Distance kept between a pickup's trigger and the ground under it.
    static constexpr float PickupClearance = 0.1f;
};

}  // namespace bc
