/*
 * Names the ways a level can end and gives each its report text.
 */
#pragma once
namespace bc {

enum class LevelFinishedResult { win = 0, lose = 1, manual_restart = 2 };

inline const char* LevelFinishedResultName(LevelFinishedResult result)
{
    switch (result) {
    case LevelFinishedResult::win: return "win";
    case LevelFinishedResult::lose: return "lose";
    case LevelFinishedResult::manual_restart: return "manual_restart";
    }
    // Reached by a value outside the enumerators, such as a cast 3.
    return "lose";
}

}  // namespace bc
