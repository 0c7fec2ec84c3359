// Mass and centre of mass from the parts' weights and their grid positions under the root.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "vehicle/VehicleFixture.h"

namespace bc {
namespace {

struct MassCase {
    const char* name;
    std::vector<std::pair<float, float>> parts;  // (weight, local x)
    Vector3 offset;
    float centerX;
    float mass;
};

class CenterOfMassFixerTest : public test::VehicleFixture, public ::testing::WithParamInterface<MassCase> {};

TEST_P(CenterOfMassFixerTest, WeightedMeanOfGridPartPositionsPlusOffset)
{
    const MassCase& c = GetParam();
    Compose({}, c.offset);
    body->SetCenterOfMass({9, 9, 9});  // what the body had before
    for (const auto& [weight, x] : c.parts) {
        GridPart& part = Part({.type = PartType::Block, .weight = weight});
        part.transform().SetParent(&wrapper->transform(), false);
        part.transform().SetLocalPosition({x, 0, 0});
        comFixer->AddPart(part.GetCarPart());
    }
    comFixer->SetNewCenterOfMass();

    EXPECT_FLOAT_EQ(body->centerOfMass().x, c.centerX);
    EXPECT_FLOAT_EQ(body->mass(), c.mass);
    EXPECT_TRUE(std::isfinite(body->centerOfMass().y) && std::isfinite(body->centerOfMass().z));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CenterOfMassFixerTest,
    ::testing::Values(MassCase{"TwoParts", {{1, 0}, {3, 4}}, {0, 0, 0}, 3, 400},
                      MassCase{"WithOffset", {{1, 0}, {3, 4}}, {0.5f, -0.3f, 0}, 3.5f, 400},
                      // No weight at all: the centre the body had stays, the mass is small and
                      // positive rather than NaN and 0.
                      MassCase{"WeighingNothing", {{0, 0}, {0, 4}}, {0, 0, 0}, 9, CenterOfMassFixer::MinimumMass},
                      MassCase{"NoParts", {}, {0, 0, 0}, 9, CenterOfMassFixer::MinimumMass}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CenterOfMassFixerTest, ResetForgetsThePartsOfTheLastBuild)
{
    Compose();
    GridPart& heavy = Part({.type = PartType::Block, .cell = 4, .weight = 5});
    GridPart& light = Part({.type = PartType::Block, .cell = 0, .weight = 1});
    comFixer->AddPart(heavy.GetCarPart());
    comFixer->AddPart(light.GetCarPart());
    comFixer->SetNewCenterOfMass();
    comFixer->Reset();
    comFixer->AddPart(light.GetCarPart());
    comFixer->SetNewCenterOfMass();
    EXPECT_FLOAT_EQ(body->mass(), 100.0f);
    EXPECT_FLOAT_EQ(body->centerOfMass().x, 0.0f);
}

}  // namespace
}  // namespace bc
