#pragma once
// Which opaque items of a frame can come from a picture drawn on an earlier frame (the static
// layer) instead of being drawn again. On a screen where the camera stands still most of the
// scene does too (the title's hills, trees, track and vehicle; the garage at rest) and only a
// few items move (the sea's waves); on a software rasteriser drawing the still ones again every
// frame is most of what such a frame costs.
//
// Items have no identity of their own: they are matched by their index in `items`, which the
// frame collector keeps stable. Another number of items, or another camera, light, background
// or drawable size, starts over. An opaque item joins the layer once it has looked the same for
// a few frames, compared with the copy taken when it last changed, so motion too slow to show
// from one frame to the next still adds up and counts. Any item in the layer that changes
// spoils the layer. Translucent items are never in it: they blend over everything opaque,
// whether drawn live or from the layer.
// Kept apart from the GL back end, which only follows the decision, so it can be tested
// without a context.
#include <cstdint>
#include <vector>

#include "engine/render/FrameDrawData.h"

namespace bc {

enum class StaticLayerAction : std::uint8_t {
    DrawAll,  // the layer is not used: every item is drawn as usual
    Rebuild,  // draw the Cached items into the layer, then as Reuse
    Reuse,    // copy the layer into the frame, then draw the items that are not Cached
};

class StaticLayerPlan {
public:
    // Frames an opaque item must look the same, after the one it changed on, before it may
    // join the layer.
    static constexpr std::uint16_t StableFrames = 2;
    // The same for an item that has spoiled the layer before: it moves now and then, and
    // rebuilding around it each time would cost more than drawing it live.
    static constexpr std::uint16_t RestlessStableFrames = 30;
    // Rebuilds are at least this many frames apart, so a scene that keeps changing falls back
    // to drawing everything instead of redrawing the layer every other frame.
    static constexpr int MinFramesBetweenRebuilds = 15;
    // A layer dropped before it was used this many times cost more than it saved (a rebuild
    // costs a copy on top of the drawing): the spacing doubles, up to the longest. A camera
    // that creeps, a little more each frame, spoils every layer within a few frames.
    static constexpr int UsefulReuses = 8;
    static constexpr int MaxFramesBetweenRebuilds = 240;
    // A layer is built only when it would hold at least this many items and most of the opaque
    // ones: copying it into the frame has a cost of its own.
    static constexpr std::size_t MinCachedItems = 4;

    // Decides for `frame`, drawn at `drawableSize` pixels. Cached answers for this frame
    // until the next call.
    StaticLayerAction Plan(const FrameDrawData& frame, Vector2Int drawableSize);
    // Whether item `index` of the planned frame comes from the layer (Rebuild, Reuse).
    bool Cached(std::size_t index) const { return _action != StaticLayerAction::DrawAll && index < _items.size() && _items[index].cached; }
    // Items in the layer after the last Plan.
    std::size_t cachedCount() const { return _cachedCount; }
    StaticLayerAction action() const { return _action; }
    // The layer's picture is gone (the back end lost it or gave up): start over.
    void Forget();

private:
    struct Tracked {
        DrawItem reference;  // as it looked when it last changed, or as the layer holds it
        std::uint16_t stableFrames = 0;
        std::uint16_t neededFrames = StableFrames;
        bool cached = false;
    };

    void StartOver(const FrameDrawData& frame, Vector2Int drawableSize);
    StaticLayerAction Rebuild(const FrameDrawData& frame);
    void DropLayer();

    // The camera, light and background the tracked items were seen with (items left empty).
    FrameDrawData _setting;
    Vector2Int _size{-1, -1};
    std::size_t _itemCount = 0;
    bool _started = false;  // _setting, _size and _itemCount describe the last frame
    bool _tracking = false;  // _items hold references for the current setting
    std::vector<Tracked> _items;
    bool _layerValid = false;
    std::size_t _cachedCount = 0;
    int _framesSinceRebuild = MaxFramesBetweenRebuilds;
    int _framesBetweenRebuilds = MinFramesBetweenRebuilds;  // the spacing now
    int _reuses = 0;  // of the layer in use
    StaticLayerAction _action = StaticLayerAction::DrawAll;
};

}  // namespace bc
