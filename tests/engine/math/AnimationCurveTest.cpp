#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

namespace bc {
namespace {

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndHoldsTheEndsOutsideThem)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Leaving at a slope of 2: the cubic over one unit overshoots the straight line.
    const AnimationCurve steep({{0, 0, 0, 2}, {1, 1, 0, 0}});
    // A slope of 1 at both ends over a span of 2 is the straight line: tangents scale with the span.
    const AnimationCurve wide({{0, 0, 1, 1}, {2, 2, 1, 1}});
    // Keys given out of order, and two keys at one time: a step.
    const AnimationCurve step({{2, 1}, {0, 0}, {1, 0}, {1, 1}}, AnimationCurve::Interpolation::Linear);
    const AnimationCurve single({{0.5f, 7}});
    const AnimationCurve none;
    const struct {
        const AnimationCurve& curve;
        float t;
        float value;
    } cases[] = {
        {linear, -1, 0},         {linear, 0, 0},       {linear, 0.25f, 0.25f}, {linear, 1, 1},
        {linear, 3, 1},          {linear, nan, 0},     {ease, 0.5f, 0.5f},     {ease, 0.25f, 0.15625f},
        {ease, 0.75f, 0.84375f}, {steep, 0.5f, 0.75f}, {wide, 0.5f, 0.5f},     {wide, 1.5f, 1.5f},
        {step, 0.5f, 0},         {step, 1, 1},         {step, 1.5f, 1},        {single, -4, 7},
        {single, 9, 7},          {none, 0.5f, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-6f) << "t = " << c.t;
}

TEST(AnimationCurveTest, EaseInOutIsFlatAtBothEnds)
{
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    EXPECT_LT(ease.Evaluate(0.01f), 0.0001f);
    EXPECT_GT(ease.Evaluate(1.99f), 0.9999f);
    EXPECT_NEAR(ease.Evaluate(1), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace bc
