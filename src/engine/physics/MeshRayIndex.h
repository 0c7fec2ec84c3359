#pragma once
// Engine-private: a short ray against a static triangle mesh without walking its whole tree.
// Bullet's walk of a track's tree visits some eighty nodes for a one-metre wheel ray; this index
// bins the tree's leaves along the mesh's longest axis, so a ray looks at the few leaves of the
// bins it crosses. It hands Bullet's own triangle test exactly the triangles Bullet's walk would,
// in the order the walk would (its leaf order), so the answer is Bullet's to the last bit:
// the same hit, fraction and normal, ties at shared edges included.
//
// Made once per mesh tree and kept with it (a kept track tree keeps its index too); it holds
// copies of the leaves it needs, not the tree, and checks at each ray that the shape still uses
// the tree it was made from.
#include <cstdint>
#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btQuantizedBvh;
class btTriangleCallback;
class btVector3;

namespace bc::physics_detail {

class MeshRayIndex {
public:
    // Null for a tree without quantized nodes or without leaves: those rays go through Bullet.
    static std::shared_ptr<const MeshRayIndex> Build(const btQuantizedBvh& tree);

    // Feeds `triangles` the mesh's triangles the ray from `from` to `to` (the mesh's own space)
    // may cross, as Bullet's ray walk of the shape would: the same triangles, in the same order,
    // read from the mesh the same way. False, having fed nothing, when it leaves this ray to
    // Bullet (a ray too long for the bins, a shape on another tree).
    bool Raycast(const btBvhTriangleMeshShape& mesh, const btVector3& from, const btVector3& to,
                 btTriangleCallback& triangles) const;

    // Off sends every mesh ray through Bullet, for tests that compare the two answers.
    static void SetEnabled(bool enabled);
    static bool enabled();
    // Rays answered here since the process started, for tests that must know this path ran.
    static std::uint64_t raysAnswered();

private:
    // A leaf of the tree: its quantized bounds, as the tree has them, and the triangle it names.
    struct Leaf {
        unsigned short min[3];
        unsigned short max[3];
        int order;  // node index: Bullet's stackless walk reports leaves in node order
        int part;
        int triangle;
    };
    // A leaf's box as the walk dequantizes it, worked out once: the same inline code on the same
    // numbers gives the same floats.
    struct Box {
        float min[3];
        float max[3];
    };

    const btQuantizedBvh* _tree = nullptr;  // identity only, never read through
    int _axis = 0;                          // the mesh's longest axis
    unsigned _base = 0;                     // lowest quantized coordinate of a leaf along it
    unsigned _top = 0;                      // highest
    unsigned _shift = 0;                    // a bin is 2^shift quantized units long
    std::vector<std::uint32_t> _binStart;   // bin b holds _leaves[_binStart[b], _binStart[b + 1]):
    std::vector<std::uint32_t> _binReached; // its own from _binStart[b], those from earlier bins from here
    std::vector<Leaf> _leaves;              // each bin's two groups in node order
    std::vector<Box> _boxes;                // parallel to _leaves
};

}  // namespace bc::physics_detail
