// The part components: correction effects over particle systems, wheel activation.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "parts/CorrectionEffects.h"
#include "parts/MainPart.h"
#include "parts/WheelPart.h"

namespace bc {
namespace {

class PartComponentsTest : public test::EngineFixture {
protected:
    // Puts every component on a new game object of its own, so a test can destroy one component's
    // object and leave the others. The scene holds the object; the returned reference must not be
    // used once it is destroyed.
    template <class T>
    T& Make(const char* name)
    {
        return scene().CreateGameObject(name).AddComponent<T>();
    }
};

TEST_F(PartComponentsTest, CorrectionEffectsPlayAndStopEverySystemThatStillExists)
{
    MainPart& main = Make<MainPart>("cabin");
    auto& effects = main.gameObject().AddComponent<CorrectionEffects>();
    main.SetCorrectionEffects(&effects);
    ParticleSystem& a = Make<ParticleSystem>("a");
    ParticleSystem& gone = Make<ParticleSystem>("gone");
    ParticleSystem& b = Make<ParticleSystem>("b");
    // The system to be destroyed sits in the middle, so reaching b proves that Play and Stop go on
    // past a dead entry.
    effects.SetEffects({&a, &gone, &b});
    GameObject::Destroy(&gone.gameObject());
    RunFrames(1);

    ASSERT_EQ(main.CorrectionEffects(), &effects);
    ICorrectionEffects& played = *main.CorrectionEffects();
    played.Play();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    played.Stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());

    // Destroys just the component, not the game object it shares with main. The main part survives
    // and must answer null, not a dangling pointer.
    GameObject::Destroy(&effects);
    RunFrames(1);
    EXPECT_EQ(main.CorrectionEffects(), nullptr);
}

TEST_F(PartComponentsTest, WheelIsInertUntilActivated)
{
    WheelPart& wheel = Make<WheelPart>("wheel");
    ParticleSystem& collider = Make<ParticleSystem>("collider");  // stands in for the wheel collider
    ParticleSystem& poseA = Make<ParticleSystem>("poseA");
    ParticleSystem& gone = Make<ParticleSystem>("gone");
    ParticleSystem& poseB = Make<ParticleSystem>("poseB");
    // Everything starts disabled, so an enabled component later on can only be the work of
    // Activate.
    for (Component* c : {static_cast<Component*>(&collider), static_cast<Component*>(&poseA),
                         static_cast<Component*>(&gone), static_cast<Component*>(&poseB)})
        c->SetEnabled(false);
    wheel.SetWheelBehaviour({&poseA, &gone, &poseB});

    wheel.Activate();  // no wheel collider yet: the poses still come on
    EXPECT_TRUE(poseA.enabled());
    EXPECT_TRUE(poseB.enabled());

    // The first Activate switched the poses on. Without turning them off again, the last checks
    // would pass even if the second call did nothing.
    poseA.SetEnabled(false);
    poseB.SetEnabled(false);
    wheel.SetWheel(&collider);
    GameObject::Destroy(&gone.gameObject());
    RunFrames(1);
    wheel.Activate();
    EXPECT_TRUE(collider.enabled());
    EXPECT_TRUE(poseA.enabled());
    EXPECT_TRUE(poseB.enabled());
}

}  // namespace
}  // namespace bc
