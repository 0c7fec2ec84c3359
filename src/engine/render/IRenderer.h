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
