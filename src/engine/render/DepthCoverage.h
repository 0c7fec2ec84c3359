#pragma once
// What the static layer's still items hide: the layer's depth kept on the CPU, with the
// farthest depth of each block of pixels for a quick answer, so that an item can be shown to
// lie wholly behind them without drawing it. A live item that stays hidden there (the sea's
// waves under the garage floor) changes nothing on screen however it moves, and a picture at
// rest need not be drawn again for it. Conservative: an item that might show is never called
// hidden.
#include <vector>

#include "engine/render/FrameDrawData.h"

namespace bc {

class DepthCoverage {
public:
    static constexpr int BlockSize = 16;
    // An item's unit cube is halved along its longest side until each piece is shown hidden,
    // at most this many times over: a long item seen at a slant (a strip of sea hundreds of
    // metres long) reaches near the eye at one end only, and passes close to still edges.
    static constexpr int MaxSplits = 14;
    // Pieces looked at for one item before giving up and calling it seen.
    static constexpr int MaxPieces = 2048;
    // Window depth an item must lie beyond the layer's, for the rounding of a rasteriser.
    static constexpr float DepthMargin = 1e-5f;

    // `depth`: size.x × size.y window depths in [0, 1], rows from the bottom as GL reads them,
    // of the items `inLayer` marks, drawn with `frame`'s camera.
    void Build(std::vector<float> depth, Vector2Int size, const FrameDrawData& frame, std::vector<bool> inLayer);
    void Clear();
    bool valid() const { return _valid; }

    // Whether `next` would draw the picture `presented` drew, both for the camera and size the
    // coverage was built with: every item either looks the same in both, or is one the layer
    // does not hold and lies behind the layer's depth in both.
    bool SamePicture(const FrameDrawData& next, const FrameDrawData& presented, Vector2Int size) const;
    // The same for the 3D picture alone, whatever the UI does.
    bool SameScene(const FrameDrawData& next, const FrameDrawData& presented, Vector2Int size) const;
    // Whether nothing of `item` can be seen over the layer's depth.
    bool Hides(const DrawItem& item) const;

private:
    enum class Piece { Hidden, Unknown };
    bool HidesBox(const Matrix4& toClip, const Vector3& worldSides, Vector3 low, Vector3 high, int splits, int& budget) const;
    Piece Test(const Matrix4& toClip, const Vector3& low, const Vector3& high) const;
    bool Behind(int x0, int y0, int x1, int y1, float nearest) const;

    bool _valid = false;
    Vector2Int _size{0, 0};
    FrameDrawData _setting;  // camera, light and background only
    Matrix4 _viewProjection{1.0f};
    std::vector<bool> _inLayer;
    int _columns = 0, _rows = 0;
    std::vector<float> _depth;     // per pixel, rows from the bottom
    std::vector<float> _farthest;  // per block, rows from the bottom
};

}  // namespace bc
