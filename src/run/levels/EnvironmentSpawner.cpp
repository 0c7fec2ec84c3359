/*
 * On Awake, turns the stored level number into an index into the environment list and fills a
 * rectangle of cells with copies of that template, parented to this object. SetFields has to come
 * first, since Awake reads the fields once.
 */
#include "run/levels/EnvironmentSpawner.h"

#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "services/PlayerPrefsService.h"

namespace bc {

int EnvironmentSpawner::EnvironmentIndex(int level, int levelsPerEnv, int count)
{
    if (levelsPerEnv <= 0 || count <= 0) return -1;
    // With 3 levels per environment and 2 environments, level 7 gives 7 / 3 = 2, then 2 % 2 = 0:
    // the first again.
    const int r = (level / levelsPerEnv) % count;
    // The remainder keeps the sign of the dividend: level -4 in that setup gives -1, moved up to
    // 1.
    return r < 0 ? r + count : r;
}

void EnvironmentSpawner::Awake()
{
    const int level = PlayerPrefsService::GetIntValue(PlayerPrefsService::Level);
    const int count = static_cast<int>(_fields.environments.size());
    const int index = EnvironmentIndex(level, _fields.levelsPerEnv, count);
    if (index < 0) {
        Log::Warn("EnvironmentSpawner '{}': {} environments, {} levels per environment; no scenery", gameObject().name(),
                  _fields.environments.size(), _fields.levelsPerEnv);
        return;
    }
    const ObjectTemplate* environment = _fields.environments[static_cast<std::size_t>(index)];
    if (!environment) {
        Log::Warn("EnvironmentSpawner '{}': environment {} is empty; no scenery", gameObject().name(), index);
        return;
    }
    // Indices may be negative: x from -1 to 2 builds columns -1, 0 and 1. An upper index at or
    // below the lower builds nothing.
    for (int i = _fields.botLefttSize.x; i < _fields.topRightSize.x; ++i) {
        for (int j = _fields.botLefttSize.y; j < _fields.topRightSize.y; ++j) {
            GameObject& tile = Instantiate(*environment, transform());
            tile.transform().SetLocalPosition(Vector3(_fields.cellSize.x * static_cast<float>(i), 0.0f,
                                                      _fields.cellSize.y * static_cast<float>(j)));
        }
    }
}

}  // namespace bc
