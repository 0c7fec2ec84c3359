// Particles: a seeded burst on Play that fades out, emission only while playing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// The emitter stands away from the origin, so a particle placed without regard to its emitter
// would show in the distance check of the burst test.
class ParticleSystemTest : public test::EngineFixture {
protected:
    ParticleSystemTest()
    {
        GameObject& emitter = scene().CreateGameObject("Fx");
        emitter.transform().SetPosition({0, 2, 5});
        fx = &emitter.AddComponent<ParticleSystem>();
    }
    // Gathers positions in child order. Dead particles are hidden and do not appear, so the length
    // follows the live count.
    std::vector<Vector3> Positions() const
    {
        std::vector<Vector3> out;
        for (MeshRenderer* r : fx->gameObject().GetComponentsInChildren<MeshRenderer>()) out.push_back(r->transform().position());
        return out;
    }
    ParticleSystem* fx = nullptr;
};

TEST_F(ParticleSystemTest, BurstFliesOutFadesAndIsGoneAfterItsLifetime)
{
    fx->Play();
    EXPECT_EQ(fx->aliveCount(), fx->burstCount);
    fx->Play();
    EXPECT_EQ(fx->aliveCount(), fx->burstCount) << "playing again while playing adds nothing";

    RunFrames(12);  // 0.2 s
    const auto renderers = fx->gameObject().GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(renderers.size(), static_cast<std::size_t>(fx->burstCount));
    for (MeshRenderer* r : renderers) {
        EXPECT_EQ(r->mesh, MeshKind::Sphere);
        EXPECT_LT(r->color.a, 0.75f);
        EXPECT_LT(r->transform().localScale().x, fx->startSize);
        EXPECT_GT(glm::distance(r->transform().position(), Vector3(0, 2, 5)), 0.1f);
    }
    // 25 frames in all, about 0.42 s, by which time the whole burst must have run out.
    RunFrames(13);
    EXPECT_EQ(fx->aliveCount(), 0);
    EXPECT_TRUE(fx->gameObject().GetComponentsInChildren<MeshRenderer>().empty()) << "dead particles are hidden";

    // Stop comes first because Play on a playing system adds nothing.
    fx->Stop();
    fx->Play();
    EXPECT_EQ(fx->aliveCount(), fx->burstCount) << "each new play bursts, reusing the pool";
    // The child count still equals one burst, so the second burst revived the old objects instead
    // of creating more.
    EXPECT_EQ(fx->transform().childCount(), fx->burstCount);
}

TEST_F(ParticleSystemTest, EmitsWhilePlayingAndStopEndsOnlyTheEmission)
{
    // Without a burst, whatever is alive must have come from the steady emission.
    fx->burstCount = 0;
    fx->emissionRate = 30;
    fx->Play();
    RunFrames(12);
    const int alive = fx->aliveCount();
    // 30 per second over 0.2 s makes 6; one less is allowed for rounding at the frame edges.
    EXPECT_GE(alive, 5);
    EXPECT_LE(alive, ParticleSystem::MaxParticles);
    fx->Stop();
    RunFrames(1);
    EXPECT_GT(fx->aliveCount(), 0) << "particles in flight live out their time";
    // Half a second without emission outlasts the particles still in flight.
    RunFrames(30);
    EXPECT_EQ(fx->aliveCount(), 0);
}

TEST_F(ParticleSystemTest, TheSameSeedThrowsTheSameSparks)
{
    auto burst = [this] {
        // Seeded before Play, because the burst draws its random numbers there; seeding afterwards
        // would leave the two runs different.
        Random::InitState(7);
        fx->Stop();
        fx->Play();
        RunFrames(6);
        return Positions();
    };
    const auto first = burst();
    // Lets the first burst die out, so that the second list holds only its own particles.
    RunFrames(30);
    const auto second = burst();
    ASSERT_EQ(first.size(), second.size());
    // Compared pair by pair, so the particles must also come back in the same child order.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_LT(glm::distance(first[i], second[i]), 1e-5f);
}

}  // namespace
}  // namespace bc
