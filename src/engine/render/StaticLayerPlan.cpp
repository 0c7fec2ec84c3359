#include "engine/render/StaticLayerPlan.h"

#include <algorithm>

namespace bc {
namespace {

// The render queue's split: alpha 1 is opaque, below it translucent, 0 not drawn at all.
bool Opaque(const DrawItem& item) { return item.color.a >= 1.0f; }

}  // namespace

StaticLayerAction StaticLayerPlan::Plan(const FrameDrawData& frame, Vector2Int drawableSize)
{
    if (_framesSinceRebuild < MaxFramesBetweenRebuilds) ++_framesSinceRebuild;
    _action = StaticLayerAction::DrawAll;
    // A camera that moves changes every pixel: these few comparisons are all such a frame pays.
    // The setting is compared with the one it started from, not with the last frame's, so a
    // slow pan cannot creep on a tolerance at a time.
    if (!_started || drawableSize != _size || frame.items.size() != _itemCount || !frame.SettingLooksLike(_setting)) {
        StartOver(frame, drawableSize);
        return _action;
    }
    if (!_tracking) {
        // The second frame in the same setting: only now is it worth copying every item.
        _items.resize(_itemCount);
        for (std::size_t i = 0; i < _itemCount; ++i) _items[i] = Tracked{frame.items[i]};
        _tracking = true;
        return _action;
    }

    std::size_t opaque = 0, ready = 0, fresh = 0;
    bool spoiled = false;
    for (std::size_t i = 0; i < _itemCount; ++i) {
        const DrawItem& item = frame.items[i];
        Tracked& tracked = _items[i];
        const bool isOpaque = Opaque(item);
        opaque += isOpaque;
        if (!item.LooksLike(tracked.reference)) {
            if (tracked.cached) {
                spoiled = true;
                tracked.cached = false;
                tracked.neededFrames = RestlessStableFrames;
            }
            tracked.reference = item;
            tracked.stableFrames = 0;
            continue;
        }
        if (tracked.stableFrames < tracked.neededFrames) ++tracked.stableFrames;
        if (isOpaque && tracked.stableFrames >= tracked.neededFrames) {
            ++ready;
            fresh += !tracked.cached;
        }
    }
    if (spoiled) {
        // The layer shows an item where it no longer is; what else it holds is drawn again at
        // the next rebuild.
        for (Tracked& tracked : _items) tracked.cached = false;
        DropLayer();
    }

    const bool mayRebuild = _framesSinceRebuild >= _framesBetweenRebuilds;
    if (_layerValid) {
        // Items that came to rest after the layer was drawn are drawn live until there are
        // enough of them to halve the live work.
        const std::size_t live = opaque > _cachedCount ? opaque - _cachedCount : 0;
        if (mayRebuild && fresh >= MinCachedItems && 2 * fresh >= live) return _action = Rebuild(frame);
        ++_reuses;
        return _action = StaticLayerAction::Reuse;
    }
    if (mayRebuild && ready >= MinCachedItems && 2 * ready > opaque) return _action = Rebuild(frame);
    return _action;
}

StaticLayerAction StaticLayerPlan::Rebuild(const FrameDrawData& frame)
{
    _cachedCount = 0;
    for (std::size_t i = 0; i < _itemCount; ++i) {
        Tracked& tracked = _items[i];
        tracked.cached = Opaque(frame.items[i]) && tracked.stableFrames >= tracked.neededFrames;
        if (!tracked.cached) continue;
        // From now on compared with what the layer shows.
        tracked.reference = frame.items[i];
        ++_cachedCount;
    }
    // A rebuild that adds to a layer in use counts the layer's reuses on.
    if (!_layerValid) _reuses = 0;
    _layerValid = true;
    _framesSinceRebuild = 0;
    return StaticLayerAction::Rebuild;
}

void StaticLayerPlan::DropLayer()
{
    if (_layerValid)
        _framesBetweenRebuilds = _reuses >= UsefulReuses ? MinFramesBetweenRebuilds
                                                         : std::min(2 * _framesBetweenRebuilds, MaxFramesBetweenRebuilds);
    _layerValid = false;
    _cachedCount = 0;
}

void StaticLayerPlan::StartOver(const FrameDrawData& frame, Vector2Int drawableSize)
{
    _setting.TakeSetting(frame);
    _size = drawableSize;
    _itemCount = frame.items.size();
    _started = true;
    _tracking = false;
    DropLayer();
}

void StaticLayerPlan::Forget()
{
    _started = false;
    _tracking = false;
    _layerValid = false;
    _cachedCount = 0;
    _action = StaticLayerAction::DrawAll;
}

}  // namespace bc
