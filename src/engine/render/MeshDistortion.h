#pragma once
// The dent effect on a part's model: a list of entries, each with an enabled flag and a force
// (0 = untouched, about 0.35 = badly dented). Refresh applies the enabled entries to the
// renderers below this object, visibly (pieces pushed in and darkened), and undoes nothing else.
#include <vector>

#include "engine/core/GameObject.h"

namespace bc {

class MeshDistortion final : public Component {
public:
    struct Entry {
        bool enabled = false;
        float force = 0;
        Vector3 direction{0, -1, 0};  // local direction the dent pushes in
    };
    std::vector<Entry> entries;
    void Refresh();
};

}  // namespace bc
