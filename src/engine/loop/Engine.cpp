/*
 * Runs the game frame by frame: time and pointer input first, then fixed steps, the scene phases
 * and drawing. Each phase goes through the scenes before the next one begins. Render compares the
 * collected frame with the previous one to tell whether the picture is at rest, and with the last
 * presented one to decide whether drawing can be left out.
 */
#include "engine/loop/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/FrameCollector.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/tween/TweenRunner.h"

namespace bc {

Engine::Engine(IRenderer& renderer, IInputBackend& input, bool drawFrames)
    : _renderer(renderer), _input(input), _drawFrames(drawFrames)
{
    const Vector2Int size = _renderer.DrawableSize();
    Screen::SetSize(size.x, size.y);
}

Engine::~Engine() { _scenes.UnloadAll(); }

// A menu frame may rest even while its picture changes, unless the pointer is held or was pressed
// or released this frame.
bool Engine::frameMayRest() const
{
    const PointerState& pointer = Input::pointer();
    return _frameAtRest || (_frame.menu && !pointer.held && !pointer.down && !pointer.up);
}

void Engine::AddScreenshot(int frame, std::string path) { _screenshots.push_back({frame, std::move(path)}); }

void Engine::RunFrame(float unscaledDt)
{
    Time::BeginFrame(unscaledDt);
    const Vector2Int size = _renderer.DrawableSize();
    Screen::SetSize(size.x, size.y);

    // Poll appends, so the last frame's events must go first or they would be applied again.
    _events.clear();
    _input.Poll(Time::frameCount(), _events);
    Input::Apply(_events);
    RoutePointerDown(_scenes);

    FixedSteps();

    // Fixed steps run the starts too, but a frame may have no fixed step, so they are run again
    // ahead of Update.
    _scenes.ForEachScene([](Scene& s) { s.RunStarts(); });
    _scenes.ForEachScene([](Scene& s) { s.Update(); });
    _scenes.ForEachScene([](Scene& s) { s.LateUpdate(); });
    _scenes.ForEachScene([](Scene& s) { if (auto* tweens = s.FindSystem<TweenRunner>()) tweens->Run(); });
    _scenes.ForEachScene([](Scene& s) { s.RunCoroutines(false); });
    _scenes.ForEachScene([](Scene& s) { s.RunCoroutines(true); });
    // Destroys and a pending load wait until the phases are over, and come before Render so that
    // it collects the scenes as they then stand.
    _scenes.ForEachScene([](Scene& s) { s.FlushDestroys(); });
    _scenes.ApplyPendingLoad();

    Render();
}

void Engine::FixedSteps()
{
    // The cap bounds the steps one long frame can cause; time beyond it is dropped. From an empty
    // accumulator, 1/60 s frames with a 0.02 s step run no step in the first frame and one in each
    // of the next five, the sixth using up exactly what is left.
    _accumulator += std::min(Time::deltaTime(), MaximumDeltaTime);
    const float step = Time::fixedDeltaTime();
    // A little slack, so that 1/60 s frames against a 1/50 s step do not drift by rounding.
    while (_accumulator + 1e-6f >= step) {
        _accumulator -= step;
        Time::SetInFixedStep(true);
        _scenes.ForEachScene([](Scene& s) { s.RunStarts(); });
        _scenes.ForEachScene([](Scene& s) { s.FixedUpdate(); });
        _scenes.ForEachScene([step](Scene& s) { s.ForEachSystem([step](SceneSystem& sys) { sys.FixedStep(step); }); });
        Time::SetInFixedStep(false);
    }
    // The slack can let a step take slightly more than was there, leaving a tiny negative rest.
    if (_accumulator < 0) _accumulator = 0;
}

void Engine::Render()
{
    if (!_drawFrames) return;
    // A copy, not a swap: what the collector leaves alone (the view without a camera) carries
    // on from the last frame. Assigning reuses the lists' storage.
    _previousFrame = _frame;
    CollectFrame(_scenes, _frame);
    _frameAtRest = _frame.LooksLike(_previousFrame);
    const int frame = Time::frameCount();
    if (WindowAlreadyShows(frame)) {
        ++_framesLeftOut;
        _renderer.FrameLeftOut();
        return;
    }
    _renderer.Render(_frame);

    // A due shot is removed whether or not it succeeded, so a failure is counted once and not
    // tried again.
    for (auto it = _screenshots.begin(); it != _screenshots.end();) {
        if (it->frame != frame) {
            ++it;
            continue;
        }
        std::vector<std::uint8_t> pixels;
        int w = 0, h = 0;
        std::string error;
        if (!_renderer.ReadPixels(pixels, w, h) || !Screenshot::Write(it->path, pixels, w, h, error)) {
            // An empty error means ReadPixels failed, since Write is then not reached.
            if (error.empty()) Log::Error("screenshot {}: nothing was drawn", it->path);
            else Log::Error("screenshot: {}", error);
            ++_screenshotFailures;
        } else {
            Log::Info("screenshot of frame {} written to {}", frame, it->path);
        }
        it = _screenshots.erase(it);
    }
    _renderer.Present();
    _presentedFrame = _frame;
    _presentedSize = {Screen::width(), Screen::height()};
}

bool Engine::WindowAlreadyShows(int frame) const
{
    // Compared with the frame last presented, not the one before: a slow drift that stays under
    // the tolerance from one frame to the next still gets drawn once it adds up.
    if (!_renderer.ShowsLastPresented() || Vector2Int(Screen::width(), Screen::height()) != _presentedSize) return false;
    // A due screenshot needs a real draw to read from, so its frame is not left out.
    if (std::any_of(_screenshots.begin(), _screenshots.end(), [frame](const Shot& s) { return s.frame == frame; }))
        return false;
    return _renderer.WouldLookTheSame(_frame, _presentedFrame);
}

}  // namespace bc
