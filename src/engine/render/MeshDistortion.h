#pragma once
// The dent effect on a part's model: a list of entries, each with an enabled flag and a force
// (0 = untouched, about 0.35 = badly dented). Refresh applies the enabled entries to the
// renderers below this object, visibly (pieces pushed in and darkened), and undoes nothing else.
//
// Each piece is squashed along the dent's direction by the force (a share of its size) and
// darkened by the same share; several enabled entries combine. Every Refresh starts again from
// the piece's own scale and colour, so the dent always shows the current force and repeated
// calls do not add up. A piece whose scale or colour was changed by someone else since the last
// Refresh (a new look colour, say) takes the new value as its own. Pieces below another piece
// are only darkened: they are already squashed with their parent. Particles are left alone.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class MeshRenderer;

class MeshDistortion final : public Component {
public:
    struct Entry {
        bool enabled = false;
        float force = 0;
        Vector3 direction{0, -1, 0};  // local direction the dent pushes in
    };
    std::vector<Entry> entries;
    void Refresh();

private:
    struct Original {
        Ref<MeshRenderer> renderer;
        Vector3 scale{1, 1, 1};
        Color color;
        Vector3 appliedScale{1, 1, 1};  // what the last Refresh wrote, to notice outside changes
        Color appliedColor;
    };
    std::vector<Original> _originals;
};

}  // namespace bc
