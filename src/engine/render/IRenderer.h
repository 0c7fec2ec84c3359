#pragma once
// A renderer draws one frame and presents it. The GL back end draws into an SDL window; the
// null back end (headless runs and tests) draws nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/FrameDrawData.h"

namespace bc {

class IRenderer {
public:
    virtual ~IRenderer() = default;
    // Size of the drawable area in pixels.
    virtual Vector2Int DrawableSize() const = 0;
    virtual void Render(const FrameDrawData& frame) = 0;
    virtual void Present() = 0;
    // The last rendered frame as tightly packed RGBA rows, top row first. False when the
    // renderer draws nothing (null renderer).
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    // The window still shows the last presented frame as it was drawn: nothing has covered,
    // resized or drawn over it since. Then a frame that looks the same need not be drawn or
    // presented at all. False where nothing is shown (the null renderer), so every frame runs.
    virtual bool ShowsLastPresented() const { return false; }
    // Whether `next` would draw the picture `presented` drew. A renderer that knows more than
    // the frames say (what hides what) may answer true where LooksLike does not.
    virtual bool WouldLookTheSame(const FrameDrawData& next, const FrameDrawData& presented) const
    {
        return next.LooksLike(presented);
    }
    // A frame was left out because the window already showed it.
    virtual void FrameLeftOut() {}
};

class NullRenderer final : public IRenderer {
public:
    explicit NullRenderer(Vector2Int size) : _size(size) {}
    Vector2Int DrawableSize() const override { return _size; }
    void Render(const FrameDrawData&) override {}
    void Present() override {}
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

private:
    Vector2Int _size;
};

}  // namespace bc
