// The dent effect: squash and darken that follow the force, never compounding.
#include <gtest/gtest.h>

#include "engine/render/MeshDistortion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace bc {
namespace {

void ExpectVec(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// A part: a box piece, a piece turned a quarter about z (its local x is the part's y), a piece
// nested under the box, and a particle emitter with a live particle.
class MeshDistortionTest : public ::testing::Test {
protected:
    MeshDistortionTest()
    {
        GameObject& part = scene.CreateGameObject("Part");
        distortion = &part.AddComponent<MeshDistortion>();
        box = &Piece("Box", part.transform(), {2, 1, 1});
        turned = &Piece("Turned", part.transform(), {1, 4, 1});
        turned->transform().SetLocalEulerAngles({0, 0, 90});
        nested = &Piece("Nested", box->transform(), {0.5f, 0.5f, 0.5f});
        GameObject& fx = scene.CreateGameObject("Fx", &part.transform());
        sparks = &fx.AddComponent<ParticleSystem>();
        sparks->Play();
    }
    MeshRenderer& Piece(const char* name, Transform& parent, Vector3 scale)
    {
        GameObject& o = scene.CreateGameObject(name, &parent);
        o.transform().SetLocalScale(scale);
        return o.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.8f, 0.6f, 0.4f, 1});
    }
    void Dent(float force, bool enabled = true)
    {
        distortion->entries.resize(1);
        distortion->entries[0].enabled = enabled;
        distortion->entries[0].force = force;
        distortion->Refresh();
    }
    Scene scene{"t", 0};
    MeshDistortion* distortion = nullptr;
    MeshRenderer *box = nullptr, *turned = nullptr, *nested = nullptr;
    ParticleSystem* sparks = nullptr;
};

TEST_F(MeshDistortionTest, FollowsTheCurrentForceWithoutCompounding)
{
    struct Step {
        float force;
        bool enabled;
        float factor;  // expected squash and brightness
    };
    for (const Step& step : {Step{0.3f, true, 0.7f}, Step{0.3f, true, 0.7f}, Step{0.105f, true, 0.895f},
                             Step{0.35f, true, 0.65f}, Step{0.35f, false, 1.0f}, Step{5.0f, true, 0.1f},
                             Step{-1.0f, true, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "force " << step.force << (step.enabled ? "" : " (disabled)"));
        Dent(step.force, step.enabled);
        // Pushed in along the part's -y: the box's own y, the turned piece's own x.
        ExpectVec(box->transform().localScale(), {2, step.factor, 1});
        ExpectVec(turned->transform().localScale(), {step.factor, 4, 1});
        ExpectVec(nested->transform().localScale(), {0.5f, 0.5f, 0.5f});  // squashed with the box
        for (MeshRenderer* r : {box, turned, nested}) {
            EXPECT_NEAR(r->color.r, 0.8f * step.factor, 1e-5f);
            EXPECT_NEAR(r->color.b, 0.4f * step.factor, 1e-5f);
            EXPECT_EQ(r->color.a, 1);
        }
    }
}

TEST_F(MeshDistortionTest, ALookChangedByOthersBecomesTheNewOriginal)
{
    Dent(0.5f);
    box->color = Color{0, 1, 0, 1};  // the part turned to its assembled look
    box->transform().SetLocalScale({3, 3, 3});
    Dent(0.5f);
    EXPECT_NEAR(box->color.g, 0.5f, 1e-5f);
    ExpectVec(box->transform().localScale(), {3, 1.5f, 3});
    Dent(0);
    EXPECT_EQ(box->color, (Color{0, 1, 0, 1}));
}

TEST_F(MeshDistortionTest, EntriesCombineAndNoEntriesChangeNothing)
{
    distortion->Refresh();
    EXPECT_EQ(box->color, (Color{0.8f, 0.6f, 0.4f, 1}));
    ExpectVec(box->transform().localScale(), {2, 1, 1});

    distortion->entries = {{true, 0.5f, {0, -1, 0}}, {true, 0.5f, {1, 0, 0}}, {false, 0.9f, {0, 0, 1}}};
    distortion->Refresh();
    ExpectVec(box->transform().localScale(), {1, 0.5f, 1});
    EXPECT_NEAR(box->color.r, 0.8f * 0.25f, 1e-5f);
}

TEST_F(MeshDistortionTest, LeavesParticlesAlone)
{
    ASSERT_GT(sparks->aliveCount(), 0);
    std::vector<std::pair<MeshRenderer*, Color>> before;
    for (MeshRenderer* r : sparks->gameObject().GetComponentsInChildren<MeshRenderer>()) before.emplace_back(r, r->color);
    Dent(0.35f);
    for (const auto& [r, color] : before) EXPECT_EQ(r->color, color);
}

}  // namespace
}  // namespace bc
