#pragma once
// The frame loop. One RunFrame is: input (and the press on the object under the pointer) →
// fixed steps (scene FixedUpdate, then each scene system's step, e.g. physics) through an
// accumulator of scaled time → Start and Update → LateUpdate → timed sequences → end-of-frame
// sequences → deferred destroys → scene switch → render and screenshots.
#include <string>
#include <vector>

#include "engine/input/IInputBackend.h"
#include "engine/render/FrameDrawData.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/SceneManager.h"

namespace bc {

class Engine {
public:
    // A renderer that draws nothing (headless) skips collecting the frame altogether.
    Engine(IRenderer& renderer, IInputBackend& input, bool drawFrames);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    SceneManager& scenes() { return _scenes; }

    void RunFrame(float unscaledDt);
    bool quitRequested() const { return _quit || _input.QuitRequested(); }
    void RequestQuit() { _quit = true; }

    // Writes what the window shows at the end of frame `frame` (Time::frameCount) to a PNG or a
    // JPEG, as the path's extension says.
    void AddScreenshot(int frame, std::string path);
    int screenshotFailures() const { return _screenshotFailures; }
    bool screenshotsPending() const { return !_screenshots.empty(); }
    const FrameDrawData& lastFrame() const { return _frame; }
    // The last frame looked like the one before it (FrameDrawData::LooksLike): nothing on
    // screen moves, so a window may slow down until something does.
    bool frameAtRest() const { return _frameAtRest; }
    // The next frame may come at the rest rate: the picture is at rest, or a menu screen shows
    // and nobody touches it.
    bool frameMayRest() const;
    // Frames not drawn at all because the window already showed what they look like.
    int framesLeftOut() const { return _framesLeftOut; }

    // The most game time the fixed steps catch up in one frame; beyond it the game slows down
    // instead of spiralling.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

private:
    void FixedSteps();
    void Render();
    bool WindowAlreadyShows(int frame) const;

    IRenderer& _renderer;
    IInputBackend& _input;
    bool _drawFrames;
    SceneManager _scenes;
    std::vector<PointerEvent> _events;
    FrameDrawData _frame;
    FrameDrawData _previousFrame;  // to tell a picture at rest
    bool _frameAtRest = false;
    FrameDrawData _presentedFrame;  // what the window shows
    Vector2Int _presentedSize{0, 0};
    int _framesLeftOut = 0;
    float _accumulator = 0;
    bool _quit = false;
    struct Shot {
        int frame;
        std::string path;
    };
    std::vector<Shot> _screenshots;
    int _screenshotFailures = 0;
};

}  // namespace bc
