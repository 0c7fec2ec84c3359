// When the frame loop lets a window slow to the rest rate: a picture that stands still, or a
// menu screen that nobody touches even though something on it moves.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/MenuFrameRate.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace bc {
namespace {

// Turns its object a little every frame, as the sea's waves do.
struct Rocker final : Component {
    void Update() override { transform().Rotate({0, 0, 1}); }
};

class FrameRestTest : public ::testing::Test {
protected:
    FrameRestTest()
    {
        Time::Reset();
        Input::Reset();
        engine.scenes().Register(0, "Rest", [this](Scene& s) {
            GameObject& camera = s.CreateGameObject("Main Camera");
            camera.SetTag("MainCamera");
            camera.AddComponent<Camera>();
            camera.transform().SetPosition({0, 0, -10});
            wave = &s.CreateGameObject("Wave");
            wave->AddComponent<MeshRenderer>(MeshKind::Box, Color{0.2f, 0.4f, 0.9f, 1});
            rocker = &wave->AddComponent<Rocker>();
            menu = &s.CreateGameObject("MenuContents");
            menu->AddComponent<MenuFrameRate>();
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ApplyPendingLoad();
    }
    ~FrameRestTest() override { engine.scenes().UnloadAll(); }

    // Runs two frames, so the second one has one before it to compare with.
    bool MayRestAfterFrames()
    {
        engine.RunFrame(1.0f / 60.0f);
        engine.RunFrame(1.0f / 60.0f);
        return engine.frameMayRest();
    }

    NullRenderer renderer{{1280, 720}};
    ScriptedInput input;
    Engine engine{renderer, input, true};
    GameObject* wave = nullptr;
    Rocker* rocker = nullptr;
    GameObject* menu = nullptr;
};

TEST_F(FrameRestTest, AMovingPictureRestsOnlyWhileAMenuShowsUntouched)
{
    EXPECT_TRUE(MayRestAfterFrames()) << "a menu over moving scenery, nobody touching it";
    EXPECT_FALSE(engine.frameAtRest()) << "the wave does move";

    input.Press({640, 360});
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(engine.frameMayRest()) << "the frame a finger goes down";
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(engine.frameMayRest()) << "a finger held, as in a drag";
    input.Release({640, 360});
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(engine.frameMayRest()) << "the frame the finger comes up";
    EXPECT_TRUE(MayRestAfterFrames()) << "untouched again";

    menu->SetActive(false);
    EXPECT_FALSE(MayRestAfterFrames()) << "no menu: a moving picture runs at the full rate";
}

TEST_F(FrameRestTest, AStillPictureRestsWithoutAMenu)
{
    menu->SetActive(false);
    rocker->SetEnabled(false);
    EXPECT_TRUE(MayRestAfterFrames());
    EXPECT_TRUE(engine.frameAtRest());
}

}  // namespace
}  // namespace bc
