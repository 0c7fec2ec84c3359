// The garage tutorial's finger: when it shows, how it sweeps from the first cell to the grid
// cell, and that one press anywhere ends it for good.
#include <gmock/gmock.h>

#include <algorithm>

#include "garage/ConstructTutorial.h"
#include "garage/GarageFixture.h"
#include "grid/IGridConstructor.h"
#include "services/ICameraTransformer.h"

namespace bc {
namespace {

class ConstructTutorialTest : public test::GarageFixture {
protected:
    Vector2 FingerAt() const
    {
        const Rect r = finger->screenRect();
        return r.min + r.size * finger->rectTransform.pivot;
    }
    Vector2 Target() const
    {
        const Vector3 cell = game->Resolve<IGridConstructor>().GetCellWorldPosition(fingerCell.x, fingerCell.y);
        return game->Resolve<ICameraTransformer>().GetScreenFormWorld(cell);
    }
    // How far along from the first cell to the target the finger is, 0 to 1.
    float Progress() const
    {
        const Vector2 from = *screen->GetFirstCellScreenPosition() + fingerOffset;
        const Vector2 to = Target() + fingerOffset;
        return glm::dot(FingerAt() - from, to - from) / glm::dot(to - from, to - from);
    }
    // A press on the world, away from every widget of the garage.
    void PressWorld()
    {
        game->input.Press({640, 700});
        game->RunFrames(1);
        game->input.Release({640, 700});
        game->RunFrames(1);
    }
};

TEST_F(ConstructTutorialTest, TheFingerSweepsToTheGridCellJumpsBackAndSweepsAgain)
{
    fingerOffset = {10, -20};
    Open();
    ASSERT_TRUE(finger->gameObject().activeSelf()) << "shown at the end of the first frame";
    EXPECT_NEAR(glm::distance(FingerAt(), *screen->GetFirstCellScreenPosition() + fingerOffset), 0, 0.5f);
    ASSERT_GT(glm::distance(*screen->GetFirstCellScreenPosition(), Target()), 100.0f);

    std::vector<float> progress;
    for (int frame = 0; frame < 250; ++frame) {
        game->RunFrames(1);
        progress.push_back(Progress());
    }
    // One second in, a linear curve is halfway; the sweep ends near the target after two.
    EXPECT_NEAR(progress[59], 0.5f, 0.02f);
    const auto back = std::find_if(progress.begin() + 1, progress.end(), [](float p) { return p < 0.001f; });
    ASSERT_NE(back, progress.end());
    EXPECT_GT(*(back - 1), 0.98f) << "the sweep reached the target before jumping back";
    EXPECT_NEAR(std::distance(progress.begin(), back), 119, 2) << "two seconds at 60 frames a second";
    EXPECT_GT(*(back + 2), 0.0f) << "and sweeps again";
}

TEST_F(ConstructTutorialTest, TheCurveSetsHowFarEachSweepGoes)
{
    const struct {
        AnimationCurve curve;
        float furthest;
    } cases[] = {
        {AnimationCurve::Linear(0, 0, 1, 0.5f), 0.5f},  // stops every sweep halfway
        {AnimationCurve::Linear(0, 0, 1, 2), 1.0f},     // beyond the end is held at the end
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 1.0f},
    };
    for (const auto& c : cases) {
        movementCurve = c.curve;
        Open();
        float furthest = 0;
        for (int frame = 0; frame < 125; ++frame) {  // one sweep and a little
            game->RunFrames(1);
            furthest = std::max(furthest, Progress());
        }
        EXPECT_NEAR(furthest, c.furthest, 0.02f);
    }
}

TEST_F(ConstructTutorialTest, OnePressAnywhereEndsItForGood)
{
    Open();
    ASSERT_TRUE(finger->gameObject().activeSelf());
    const int saves = game->prefs.SaveCount();
    PressWorld();
    EXPECT_FALSE(finger->gameObject().activeSelf());
    EXPECT_FALSE(tutorial->IsFingerMoving());
    EXPECT_TRUE(PlayerPrefsService::GetBoolValue(PlayerPrefsService::WasConstructTutorialPlayed));
    EXPECT_EQ(game->prefs.SaveCount(), saves) << "stored with the next save, not by itself";
    game->RunFrames(150);
    EXPECT_FALSE(finger->gameObject().activeSelf());

    NextScene();
    game->RunFrames(2);
    EXPECT_FALSE(finger->gameObject().activeSelf());
}

TEST_F(ConstructTutorialTest, ItDoesNotStartOnTheFirstLaunchOnceDismissedOrWithoutACell)
{
    const struct {
        const char* why;
        bool firstLaunch;
        bool played;
        bool cells;
    } cases[] = {
        {"first launch", true, false, true}, {"already played", false, true, true}, {"no cell", false, false, false}};
    for (const auto& c : cases) {
        firstTimeParts = c.cells ? std::vector<Entry>{{"block_1x1", 1}} : std::vector<Entry>{};
        Open([&c] {
            PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, c.firstLaunch);
            PlayerPrefsService::SetBoolValue(PlayerPrefsService::WasConstructTutorialPlayed, c.played);
        });
        game->RunFrames(2);
        EXPECT_FALSE(finger->gameObject().activeSelf()) << c.why;
        PressWorld();
        EXPECT_EQ(PlayerPrefsService::GetBoolValue(PlayerPrefsService::WasConstructTutorialPlayed), c.played)
            << c.why << ": nothing listened for the press";
    }
}

TEST_F(ConstructTutorialTest, APressBeforeTheFingerFirstShowsKeepsItHidden)
{
    // The press lands in the first frame, before the sequence's first step at its end.
    Open();
    NextScene(false);
    game->input.Press({640, 700});
    game->RunFrames(1);
    EXPECT_FALSE(finger->gameObject().activeSelf());
    game->RunFrames(130);
    EXPECT_FALSE(finger->gameObject().activeSelf());
}

}  // namespace
}  // namespace bc
