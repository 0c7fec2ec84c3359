// The world matrix and rotation a transform keeps between changes: whatever changes above an
// object, they must be the ones composed afresh from the chain of local values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// The chain's matrix built from the local values alone, the independent prediction.
Matrix4 Composed(const Transform& t)
{
    const Matrix4 local = Math::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? Composed(*t.parent()) * local : local;
}

Quaternion ComposedRotation(const Transform& t)
{
    return t.parent() ? ComposedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

class TransformCacheTest : public test::EngineFixture {
protected:
    // root → middle → leaf, each posed off the origin, and every matrix read once so all of
    // them are cached before the change under test.
    TransformCacheTest()
        : root(scene().CreateGameObject("root").transform()),
          middle(scene().CreateGameObject("middle", &root).transform()),
          leaf(scene().CreateGameObject("leaf", &middle).transform()),
          other(scene().CreateGameObject("other").transform())
    {
        root.SetLocalPosition({1, 2, 3});
        middle.SetLocalPosition({0, 1, 0});
        middle.SetLocalEulerAngles({0, 30, 0});
        leaf.SetLocalPosition({2, 0, 0});
        leaf.SetLocalScale({1, 2, 1});
        other.SetLocalPosition({-5, 0, 0});
        other.SetLocalEulerAngles({0, 0, 90});
        for (Transform* t : {&root, &middle, &leaf, &other}) (void)t->localToWorldMatrix();
    }
    Transform& root;
    Transform& middle;
    Transform& leaf;
    Transform& other;
};

struct Change {
    std::string name;
    std::function<void(Transform& root, Transform& middle, Transform& other)> apply;
};

std::vector<Change> Changes()
{
    return {
        {"local position of the root", [](Transform& r, Transform&, Transform&) { r.SetLocalPosition({4, 0, -1}); }},
        {"local rotation of the root", [](Transform& r, Transform&, Transform&) { r.SetLocalRotation(Math::Euler({10, 0, 0})); }},
        {"local euler angles of the root", [](Transform& r, Transform&, Transform&) { r.SetLocalEulerAngles({0, 0, 45}); }},
        {"local scale of the root", [](Transform& r, Transform&, Transform&) { r.SetLocalScale({3, 3, 3}); }},
        {"world position of the middle", [](Transform&, Transform& m, Transform&) { m.SetPosition({7, 7, 7}); }},
        {"world rotation of the middle", [](Transform&, Transform& m, Transform&) { m.SetRotation(Math::Euler({0, 90, 0})); }},
        {"self rotation of the middle", [](Transform&, Transform& m, Transform&) { m.Rotate({0, 15, 0}); }},
        {"world rotation through Rotate", [](Transform&, Transform& m, Transform&) { m.Rotate({0, 15, 0}, true); }},
        {"translation of the middle", [](Transform&, Transform& m, Transform&) { m.Translate({0, 0, 2}); }},
        {"middle moved under another parent", [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
        {"middle moved keeping its pose", [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, true); }},
        {"middle taken off its parent", [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); }},
    };
}

// Each case starts from the same poses and hierarchy.
void Reset(Transform& root, Transform& middle)
{
    middle.SetParent(&root, false);
    root.SetLocalPosition({1, 2, 3});
    root.SetLocalRotation(Math::Identity());
    root.SetLocalScale({1, 1, 1});
    middle.SetLocalPosition({0, 1, 0});
    middle.SetLocalEulerAngles({0, 30, 0});
}

TEST_F(TransformCacheTest, EveryChangeAboveAnObjectReachesItsMatrix)
{
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.name);
        Reset(root, middle);
        (void)leaf.localToWorldMatrix();

        const Matrix4 before = leaf.localToWorldMatrix();
        change.apply(root, middle, other);
        EXPECT_EQ(leaf.localToWorldMatrix(), Composed(leaf));
        EXPECT_NE(leaf.localToWorldMatrix(), before) << "the change was expected to move the leaf";
        EXPECT_EQ(leaf.position(), Vector3(Composed(leaf)[3]));
    }
}

// The rotation is kept apart from the matrix, so either may be cached while the other is stale
// when the change comes: a walk that stopped at the first stale matrix would miss a kept rotation.
TEST_F(TransformCacheTest, EveryChangeAboveAnObjectReachesItsRotationWhateverWasReadBefore)
{
    enum class Read { Matrix, Rotation, Both };
    for (const Change& change : Changes()) {
        for (Read read : {Read::Matrix, Read::Rotation, Read::Both}) {
            static const char* const names[] = {"the matrix", "the rotation", "both"};
            SCOPED_TRACE(change.name + " after reading " + names[static_cast<int>(read)]);
            Reset(root, middle);
            if (read != Read::Rotation) (void)leaf.localToWorldMatrix();
            if (read != Read::Matrix) (void)leaf.rotation();
            change.apply(root, middle, other);
            EXPECT_EQ(leaf.rotation(), ComposedRotation(leaf));
            EXPECT_EQ(leaf.localToWorldMatrix(), Composed(leaf));
        }
    }
}

}  // namespace
}  // namespace bc
