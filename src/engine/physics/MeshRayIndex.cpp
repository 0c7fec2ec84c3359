// The leaf bins of a mesh tree and the ray that reads them. Every number a ray decides with is
// computed as Bullet's ray walk computes it (the same inline code of Bullet's headers on the same
// inputs), so the triangles it hands on are exactly the leaves that walk reports.
//
// Why a leaf test alone is enough: the walk reports a leaf when the leaf and every node above it
// pass both tests (quantized bounds overlap, ray through the dequantized box). A parent's
// quantized box holds its children's, and both tests only pass more often for a bigger box, so
// a leaf that passes has ancestors that pass.
//
// Sections: tunables · the switch · building · the ray.

#include "engine/physics/MeshRayIndex.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace bc::physics_detail {

namespace {

// ---- tunables --------------------------------------------------------------------------------

// Leaves per bin on average: small enough that a wheel ray tests a handful, large enough that a
// track's bins stay a few thousand.
constexpr unsigned LeavesPerBin = 8;
// A ray crossing more bins than this (a long one along the mesh's axis) is Bullet's: its tree
// prunes a long ray better than a row of bins does.
constexpr unsigned MaxBinsPerRay = 16;
// The most triangles one ray hands on; a ray that would pass more is left to Bullet.
constexpr std::size_t MaxCandidates = 128;

bool& Enabled()
{
    static bool enabled = true;
    return enabled;
}

std::uint64_t& Answered()
{
    static std::uint64_t answered = 0;
    return answered;
}

}  // namespace

// ---- the switch ------------------------------------------------------------------------------

void MeshRayIndex::SetEnabled(bool enabled) { Enabled() = enabled; }

bool MeshRayIndex::enabled() { return Enabled(); }

std::uint64_t MeshRayIndex::raysAnswered() { return Answered(); }

// ---- building --------------------------------------------------------------------------------

std::shared_ptr<const MeshRayIndex> MeshRayIndex::Build(const btQuantizedBvh& tree)
{
    // Bullet's accessors here are not const; the tree is only read.
    btQuantizedBvh& readable = const_cast<btQuantizedBvh&>(tree);
    if (!readable.isQuantized()) return nullptr;
    const QuantizedNodeArray& nodes = readable.getQuantizedNodeArray();
    if (nodes.size() == 0) return nullptr;
    // The array has room for one node more than the tree uses; the root's escape index is the
    // number of nodes the walk visits, as Bullet counts a subtree.
    const int used = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    if (used <= 0 || used > nodes.size()) return nullptr;

    auto index = std::make_shared<MeshRayIndex>();
    MeshRayIndex& x = *index;
    x._tree = &tree;
    std::vector<Leaf> leaves;
    leaves.reserve(static_cast<std::size_t>(used / 2 + 1));  // a tree of n leaves has 2n - 1 nodes
    unsigned short lo[3] = {0xffff, 0xffff, 0xffff}, hi[3] = {0, 0, 0};
    for (int i = 0; i < used; ++i) {
        const btQuantizedBvhNode& n = nodes[i];
        if (!n.isLeafNode()) continue;
        Leaf leaf{};
        for (int a = 0; a < 3; ++a) {
            leaf.min[a] = n.m_quantizedAabbMin[a];
            leaf.max[a] = n.m_quantizedAabbMax[a];
            lo[a] = std::min(lo[a], leaf.min[a]);
            hi[a] = std::max(hi[a], leaf.max[a]);
        }
        leaf.order = i;
        leaf.part = n.getPartId();
        leaf.triangle = n.getTriangleIndex();
        leaves.push_back(leaf);
    }
    if (leaves.empty()) return nullptr;

    // The longest axis in metres: quantized units stretch each axis to the same count.
    const btVector3 size = tree.unQuantize(hi) - tree.unQuantize(lo);
    x._axis = size.maxAxis();
    x._base = lo[x._axis];
    x._top = hi[x._axis];
    const unsigned span = x._top - x._base;
    const unsigned wanted = std::max(1u, static_cast<unsigned>(leaves.size()) / LeavesPerBin);
    while ((span >> x._shift) + 1 > wanted) ++x._shift;
    const unsigned bins = (span >> x._shift) + 1;

    // Each leaf goes into every bin its bounds reach: first the bin's own leaves (those that
    // start in it), then those reaching in from earlier bins, each group in node order.
    const auto binOf = [&](unsigned q) { return (q - x._base) >> x._shift; };
    std::vector<std::uint32_t> starting(bins, 0), reaching(bins, 0);
    for (const Leaf& leaf : leaves) {
        ++starting[binOf(leaf.min[x._axis])];
        for (unsigned b = binOf(leaf.min[x._axis]) + 1; b <= binOf(leaf.max[x._axis]); ++b) ++reaching[b];
    }
    x._binStart.assign(bins + 1, 0);
    x._binReached.assign(bins, 0);
    for (unsigned b = 0; b < bins; ++b) {
        x._binReached[b] = x._binStart[b] + starting[b];
        x._binStart[b + 1] = x._binReached[b] + reaching[b];
    }
    x._leaves.resize(x._binStart[bins]);
    std::vector<std::uint32_t> fillOwn(x._binStart.begin(), x._binStart.end() - 1), fillReached(x._binReached);
    for (const Leaf& leaf : leaves) {
        x._leaves[fillOwn[binOf(leaf.min[x._axis])]++] = leaf;
        for (unsigned b = binOf(leaf.min[x._axis]) + 1; b <= binOf(leaf.max[x._axis]); ++b)
            x._leaves[fillReached[b]++] = leaf;
    }
    x._boxes.resize(x._leaves.size());
    for (std::size_t i = 0; i < x._leaves.size(); ++i) {
        const btVector3 min = tree.unQuantize(x._leaves[i].min), max = tree.unQuantize(x._leaves[i].max);
        for (int a = 0; a < 3; ++a) {
            x._boxes[i].min[a] = min[a];
            x._boxes[i].max[a] = max[a];
        }
    }
    return index;
}

// ---- the ray ---------------------------------------------------------------------------------

bool MeshRayIndex::Raycast(const btBvhTriangleMeshShape& mesh, const btVector3& from, const btVector3& to,
                           btTriangleCallback& triangles) const
{
    // Bullet's accessor is not const; the tree is only read.
    const btOptimizedBvh* tree = const_cast<btBvhTriangleMeshShape&>(mesh).getOptimizedBvh();
    if (!tree || tree != _tree) return false;

    // The ray's box and its quantized bounds, as the walk makes them (a ray is a box cast of
    // zero extent: the zero extents are added as the walk adds them, -0 included).
    const btVector3 zero(0, 0, 0);
    btVector3 rayMin = from, rayMax = from;
    rayMin.setMin(to);
    rayMax.setMax(to);
    rayMin += zero;
    rayMax += zero;
    unsigned short qMin[3], qMax[3];
    tree->quantizeWithClamp(qMin, rayMin, 0);
    tree->quantizeWithClamp(qMax, rayMax, 1);
    if (qMax[_axis] < _base || qMin[_axis] > _top) {  // no leaf reaches the ray
        ++Answered();
        return true;
    }
    const unsigned firstBin = (std::max<unsigned>(qMin[_axis], _base) - _base) >> _shift;
    const unsigned lastBin = (std::min<unsigned>(qMax[_axis], _top) - _base) >> _shift;
    if (lastBin - firstBin + 1 > MaxBinsPerRay) return false;

    // The walk's slab test: unit direction, its inverse with zero components made large, and
    // the length of the ray along it.
    btVector3 direction = to - from;
    direction.normalize();
    const btScalar lambdaMax = direction.dot(to - from);
    for (int a = 0; a < 3; ++a)
        direction[a] = direction[a] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[a];
    const unsigned int sign[3] = {direction[0] < 0.0, direction[1] < 0.0, direction[2] < 0.0};

    std::array<const Leaf*, MaxCandidates> found;
    std::size_t count = 0;
    for (unsigned b = firstBin; b <= lastBin; ++b) {
        // A leaf in several of the ray's bins is taken in the first of them: past the first bin
        // only the bins' own leaves are new.
        const std::uint32_t end = b == firstBin ? _binStart[b + 1] : _binReached[b];
        for (std::uint32_t i = _binStart[b]; i < end; ++i) {
            const Leaf& leaf = _leaves[i];
            // The walk's quantized overlap test (integers: any order of the comparisons gives
            // the same answer, so the cheapest rejections go first).
            if (qMin[1] > leaf.max[1] || qMax[1] < leaf.min[1] || qMin[0] > leaf.max[0] || qMax[0] < leaf.min[0] ||
                qMin[2] > leaf.max[2] || qMax[2] < leaf.min[2])
                continue;
            const Box& box = _boxes[i];
            btVector3 bounds[2] = {btVector3(box.min[0], box.min[1], box.min[2]),
                                   btVector3(box.max[0], box.max[1], box.max[2])};
            bounds[0] -= zero;
            bounds[1] -= zero;
            btScalar param = 1.0;
            if (!btRayAabb2(from, direction, sign, bounds, param, 0.0f, lambdaMax)) continue;
            if (count == MaxCandidates) return false;
            found[count++] = &leaf;
        }
    }
    // Into node order, the order the walk reports leaves in (node indices are unique).
    std::sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Leaf* a, const Leaf* b) { return a->order < b->order; });

    // Each triangle read as Bullet's ray over the shape reads it: from the mesh, corners last to
    // first, times the mesh's scaling.
    const btStridingMeshInterface& meshInterface = *mesh.getMeshInterface();
    const btVector3& scaling = meshInterface.getScaling();
    for (std::size_t c = 0; c < count; ++c) {
        const Leaf& leaf = *found[c];
        const unsigned char* vertexBase = nullptr;
        const unsigned char* indexBase = nullptr;
        int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
        PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
        meshInterface.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride, &indexBase,
                                                       indexStride, faceCount, indexType, leaf.part);
        const unsigned char* face = indexBase + leaf.triangle * indexStride;
        btVector3 corners[3];
        for (int j = 2; j >= 0; --j) {
            int vertex = 0;
            switch (indexType) {
            case PHY_INTEGER: vertex = static_cast<int>(reinterpret_cast<const unsigned int*>(face)[j]); break;
            case PHY_SHORT: vertex = reinterpret_cast<const unsigned short*>(face)[j]; break;
            case PHY_UCHAR: vertex = face[j]; break;
            default: break;
            }
            if (vertexType == PHY_FLOAT) {
                const float* v = reinterpret_cast<const float*>(vertexBase + vertex * vertexStride);
                corners[j] = btVector3(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
            } else {
                const double* v = reinterpret_cast<const double*>(vertexBase + vertex * vertexStride);
                corners[j] = btVector3(btScalar(v[0]) * scaling.getX(), btScalar(v[1]) * scaling.getY(),
                                       btScalar(v[2]) * scaling.getZ());
            }
        }
        triangles.processTriangle(corners, leaf.part, leaf.triangle);
        meshInterface.unLockReadOnlyVertexBase(leaf.part);
    }
    ++Answered();
    return true;
}

}  // namespace bc::physics_detail
