/*
 * Drags, turns and places parts on the grid, one drag at a time. Move takes the part out of the
 * grid's record and connects two handlers: pointer input repositions the part, and its release
 * ends the drag and then records, returns or deletes it. Rotate and ForcePlace finish within one
 * call. RotationCheck serves both the drop and the tap.
 */
#include "grid/GridPartMover.h"

#include "engine/platform/Haptics.h"
#include "grid/IGridInfoHandler.h"
#include "services/ICameraTransformer.h"
#include "services/IPressInputHandler.h"

namespace bc {

GridPartMover::GridPartMover(ICameraTransformer& cameraTransformer, IPressInputHandler& pressInputManager,
                             IGridInfoHandler& gridInfoHandler, const Settings& settings)
    : _cameraTransformer(cameraTransformer),
      _pressInputManager(pressInputManager),
      _gridInfoHandler(gridInfoHandler),
      _settings(settings)
{
}

// Stops at the first orientation that fits. After three failures the part is left three quarter
// turns on, so callers turn it once more: from 90 degrees it goes to 180, 270, 0, then back to 90.
bool GridPartMover::RotationCheck(GridPart& part)
{
    for (int i = 0; i < 3; ++i) {
        part.RotatePart();
        if (_gridInfoHandler.CheckPartValidity(part)) return true;
    }
    return false;
}

void GridPartMover::Move(GridPart& part)
{
    // One pointer: a drag still open (its part never reported a release) ends here.
    EndDrag();
    _gridInfoHandler.ExtractPart(part);
    // Dragging overwrites the pivot, so the starting cell is kept for a drop that fits nowhere.
    _oldPos = part.PivotPos();
    _isFollowing = true;
    _currentPart = &part;
    _partPressUpConnection =
        part.PartPressUpEvent().Connect(GridPart::PartHandler::Method(this, &GridPartMover::CurrentPartOnPartPressUpEvent));
    _pressConnection =
        _pressInputManager.ConnectPress(IPressInputHandler::Handler::Method(this, &GridPartMover::PressInputManagerOnPress));
}

void GridPartMover::PressInputManagerOnPress(Vector2 screenPosition)
{
    GridPart* part = _currentPart.Get();
    if (!_isFollowing || !part) return;
    const Vector3 world = _cameraTransformer.GetWorldFromScreen(screenPosition + _settings.TouchPositionOffset());
    Transform* parent = part->transform().parent();
    // The grid lookups take a position local to the part's parent, while SetPosition gets the
    // world point.
    const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    if (_gridInfoHandler.CheckIfNotInGrid({local.x, local.y})) {
        part->transform().SetPosition(world);
        part->SetIsOnGrid(false);
        return;
    }
    const auto cell = _gridInfoHandler.FindCell(local);
    // With no cell found, the part keeps its last position, pivot and on-grid flag.
    if (!cell) return;
    part->transform().SetPosition(_gridInfoHandler.GetCellWorldPosition(*cell));
    part->SetPivotPosition(*cell);
    part->SetIsOnGrid(true);
}

void GridPartMover::EndDrag()
{
    _partPressUpConnection.Reset();
    _pressConnection.Reset();
    _currentPart.Reset();
    _isFollowing = false;
}

void GridPartMover::CurrentPartOnPartPressUpEvent(GridPart& part)
{
    // This clears _currentPart, so the rest works on the parameter; _oldPos survives for the
    // return.
    EndDrag();
    if (!part.IsOnGrid()) {
        part.DeletePart();
        return;
    }
    if (_gridInfoHandler.CheckPartValidity(part) || RotationCheck(part)) {
        _gridInfoHandler.RecordPart(part);
        _gridInfoHandler.ConnectionsCheck(part);
        part.SetWasPlaced(true);
        Haptics::Play(HapticStrength::Light);
        return;
    }
    part.RotatePart();  // back to the orientation it was dropped in
    if (!part.WasPlaced()) part.DeletePart();
    else ForcePlace(part, _oldPos);
}

void GridPartMover::Rotate(GridPart& part)
{
    _gridInfoHandler.ExtractPart(part);
    _oldPos = part.PivotPos();
    if (!part.IsAllowedToRotate()) {
        _gridInfoHandler.RecordPart(part);
        return;
    }
    // The current orientation is tried last, so a tap turns the part whenever another one fits.
    bool fits = RotationCheck(part);
    if (!fits) {
        part.RotatePart();
        fits = _gridInfoHandler.CheckPartValidity(part);
    }
    if (fits) _gridInfoHandler.RecordPart(part);
    _gridInfoHandler.ConnectionsCheck(part);
}

void GridPartMover::ForcePlace(GridPart& part, Vector2Int cell)
{
    part.transform().SetPosition(_gridInfoHandler.GetCellWorldPosition(cell));
    part.SetPivotPosition(cell);
    part.SetIsOnGrid(true);
    _gridInfoHandler.RecordPart(part);
    _gridInfoHandler.ConnectionsCheck(part);
}

}  // namespace bc
