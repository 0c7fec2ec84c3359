#pragma once
// Carries out the three ways a part gets onto the grid: a drag with the finger, a quarter turn
// on a tap, and a forced placement at a known cell.
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "grid/GridPart.h"
#include "grid/IGridPartMover.h"

namespace bc {

class ICameraTransformer;
class IGridInfoHandler;
class IPressInputHandler;

class GridPartMover final : public IGridPartMover {
public:
    class Settings {
    public:
        explicit Settings(Vector2 touchPositionOffset = {0, 0}) : _touchPositionOffset(touchPositionOffset) {}
        // Added to the finger's screen position so the dragged part shows beside the finger.
        Vector2 TouchPositionOffset() const { return _touchPositionOffset; }

    private:
        Vector2 _touchPositionOffset;
    };

    GridPartMover(ICameraTransformer& cameraTransformer, IPressInputHandler& pressInputManager,
                  IGridInfoHandler& gridInfoHandler, const Settings& settings);

    void Move(GridPart& part) override;
    void Rotate(GridPart& part) override;
    void ForcePlace(GridPart& part, Vector2Int cell) override;

    bool IsFollowing() const { return _isFollowing; }

private:
    bool RotationCheck(GridPart& part);
    void PressInputManagerOnPress(Vector2 screenPosition);
    void CurrentPartOnPartPressUpEvent(GridPart& part);
    void EndDrag();

    ICameraTransformer& _cameraTransformer;
    IPressInputHandler& _pressInputManager;
    Vector2Int _oldPos{0, 0};
    bool _isFollowing = false;
    IGridInfoHandler& _gridInfoHandler;
    Ref<GridPart> _currentPart;
    const Settings& _settings;
    // The drag under way: the dragged part's release and the finger's moves.
    Connection _partPressUpConnection;
    Connection _pressConnection;
};

}  // namespace bc
