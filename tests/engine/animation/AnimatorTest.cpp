// The animator stand-in: a trigger starts its clip of tweens on the object and its named
// parts, a trigger fired mid-clip first brings the running clip to its end (so drop-then-open
// always ends in the same pose), and unknown triggers or parts change nothing.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A box that drops 5 units, and a lid (hinged at the box's back) that opens 90 degrees after
// a 0.3 s shake of the whole box.
class AnimatorTest : public test::EngineFixture {
protected:
    AnimatorTest()
    {
        GameObject& boxObject = scene().CreateGameObject("Box");
        boxObject.transform().SetPosition({0, 5, 0});
        box = &boxObject.transform();
        lid = &scene().CreateGameObject("Lid", box).transform();
        lid->SetLocalPosition({0, 1, 0.5f});
        animator = &boxObject.AddComponent<Animator>();

        AnimationClip drop;
        drop.tracks.push_back({"", AnimationTrack::Property::Move, {0, -5, 0}, 0.0f, 0.5f, Ease::InQuad});
        animator->AddClip("Drop", drop);
        AnimationClip open;
        AnimationTrack shake{"", AnimationTrack::Property::Rotate, {0, 0, 5}, 0.0f, 0.05f, Ease::Linear};
        shake.loops = 6;
        shake.loopType = LoopType::Yoyo;
        open.tracks.push_back(shake);
        open.tracks.push_back({"Lid", AnimationTrack::Property::Rotate, {90, 0, 0}, 0.3f, 0.25f, Ease::OutQuad});
        animator->AddClip("Open", open);
    }
    Transform* box = nullptr;
    Transform* lid = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersPlayTheirClipsAndPartsStartAtTheirOwnTime)
{
    animator->SetTrigger("Drop");
    RunFrames(15);  // 0.25 s: on the way down
    EXPECT_GT(box->position().y, 0.5f);
    EXPECT_LT(box->position().y, 5.0f);
    EXPECT_TRUE(animator->IsPlaying());
    RunFrames(30);
    ExpectNear(box->position(), {0, 0, 0});
    EXPECT_FALSE(animator->IsPlaying());

    animator->SetTrigger("Open");
    RunFrames(12);  // 0.2 s: shaking, the lid still shut
    ExpectNear(lid->localEulerAngles(), {0, 0, 0});
    RunFrames(40);
    ExpectNear(lid->localEulerAngles(), {90, 0, 0});
    ExpectNear(box->localEulerAngles(), {0, 0, 0});  // the shake came back to rest
    ExpectNear(box->position(), {0, 0, 0});
    EXPECT_EQ(animator->CurrentTrigger(), "Open");
}

TEST_F(AnimatorTest, ATriggerFiredMidClipLandsTheRunningClipFirst)
{
    animator->SetTrigger("Drop");
    RunFrames(5);
    animator->SetTrigger("Open");
    // The drop ended where it would have: the box stands on the floor, not in mid-air.
    ExpectNear(box->position(), {0, 0, 0});
    RunFrames(60);
    ExpectNear(box->position(), {0, 0, 0});
    ExpectNear(lid->localEulerAngles(), {90, 0, 0});
}

TEST_F(AnimatorTest, UnknownTriggersAndPartsChangeNothingAndAClipEndsWithItsObject)
{
    animator->SetTrigger("Jump");
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->FiredTriggers(), (std::vector<std::string>{"Jump"}));

    AnimationClip stray;
    stray.tracks.push_back({"Hinge", AnimationTrack::Property::Move, {1, 0, 0}, 0.0f, 0.1f});
    animator->AddClip("Stray", stray);
    animator->SetTrigger("Stray");
    RunFrames(10);
    ExpectNear(box->position(), {0, 5, 0});

    animator->SetTrigger("Drop");
    RunFrames(5);
    GameObject::Destroy(&box->gameObject());
    RunFrames(40);  // its tweens end with it instead of writing to a dead transform
    EXPECT_EQ(scene().System<TweenRunner>().Count(), 0u);
}

}  // namespace
}  // namespace bc
