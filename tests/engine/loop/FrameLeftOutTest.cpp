// A frame that would draw what the window already shows is not drawn or presented at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace bc {
namespace {

// Counts what the engine asks of it; the window keeps its picture unless told otherwise.
class CountingRenderer final : public IRenderer {
public:
    Vector2Int DrawableSize() const override { return {64, 48}; }
    void Render(const FrameDrawData&) override { ++rendered; }
    void Present() override
    {
        ++presented;
        pictureStands = true;
    }
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override
    {
        width = 64;
        height = 48;
        rgba.assign(64 * 48 * 4, 200);
        return true;
    }
    bool ShowsLastPresented() const override { return pictureStands; }
    void FrameLeftOut() override { ++leftOut; }

    int rendered = 0, presented = 0, leftOut = 0;
    bool pictureStands = false;
};

// Moves its object by `step` every frame: far below a pixel from one frame to the next.
struct Creeper final : Component {
    float step = 0;
    void Update() override { transform().SetPosition(transform().position() + Vector3(step, 0, 0)); }
};

class FrameLeftOutTest : public ::testing::Test {
protected:
    FrameLeftOutTest()
    {
        Time::Reset();
        Input::Reset();
        engine.scenes().Register(0, "Still", [this](Scene& s) {
            GameObject& camera = s.CreateGameObject("Main Camera");
            camera.SetTag("MainCamera");
            camera.AddComponent<Camera>();
            camera.transform().SetPosition({0, 0, -10});
            GameObject& box = s.CreateGameObject("Box");
            box.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.2f, 0.4f, 0.9f, 1});
            creeper = &box.AddComponent<Creeper>();
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ApplyPendingLoad();
    }
    ~FrameLeftOutTest() override { engine.scenes().UnloadAll(); }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    }

    CountingRenderer renderer;
    ScriptedInput input;
    Engine engine{renderer, input, true};
    Creeper* creeper = nullptr;
};

TEST_F(FrameLeftOutTest, AStillPictureIsDrawnOnceUntilTheWindowLosesIt)
{
    Frames(10);
    EXPECT_EQ(renderer.presented, 1);
    EXPECT_EQ(renderer.rendered, 1);
    EXPECT_EQ(renderer.leftOut, 9);
    EXPECT_EQ(engine.framesLeftOut(), 9);

    renderer.pictureStands = false;  // uncovered, resized, back from the background
    Frames(3);
    EXPECT_EQ(renderer.presented, 2);

    creeper->step = 0.5f;
    Frames(3);
    EXPECT_EQ(renderer.presented, 5) << "a picture that moves is drawn every frame";
}

TEST_F(FrameLeftOutTest, MotionTooSlowForOneFrameIsDrawnOnceItAddsUp)
{
    Frames(2);
    ASSERT_EQ(renderer.presented, 1);
    // 2e-5 m a frame is within the tolerance from one frame to the next, not over 30 frames.
    creeper->step = 2e-5f;
    Frames(30);
    EXPECT_GE(renderer.presented, 3);
    EXPECT_LE(renderer.presented, 20);
}

TEST_F(FrameLeftOutTest, AScreenshotFrameIsAlwaysDrawn)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "boltcart-frame-left-out.png";
    Frames(5);
    ASSERT_EQ(renderer.presented, 1);
    engine.AddScreenshot(Time::frameCount() + 1, path.string());
    Frames(1);
    EXPECT_EQ(renderer.presented, 2);
    EXPECT_EQ(engine.screenshotFailures(), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace bc
