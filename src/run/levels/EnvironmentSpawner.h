#pragma once
// Lays scenery tiles around the track when created: one environment, chosen by level number
// (a new one every `levelsPerEnv` levels, repeating after the last), tiled over a grid of
// cells from the inclusive lower to the exclusive upper index.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace bc {

class ObjectTemplate;

class EnvironmentSpawner final : public Component {
public:
    struct Fields {
        std::vector<const ObjectTemplate*> environments;
        Vector2 cellSize{0, 0};
        Vector2Int topRightSize{0, 0};  // exclusive
        Vector2Int botLefttSize{0, 0};  // inclusive
        int levelsPerEnv = 1;
    };
    void SetFields(Fields fields) { _fields = std::move(fields); }  // scene builder side

    // (level div levelsPerEnv) mod count, never negative; -1 when there is no environment or
    // levelsPerEnv is not positive.
    static int EnvironmentIndex(int level, int levelsPerEnv, int count);

    void Awake() override;

private:
    Fields _fields;
};

}  // namespace bc
