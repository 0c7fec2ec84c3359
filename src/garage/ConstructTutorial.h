#pragma once
// The garage tutorial: a finger that sweeps, again and again, from the first cell of the menu
// to a cell of the grid, until the player presses anywhere. It shows on the first garage the
// player really uses (the first launch assembles its vehicle by itself) and once dismissed it
// never shows again. Without a cell in the menu there is nothing to point from, so it does not
// start.
#include "engine/core/Connection.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/ui/UIElement.h"

namespace bc {

class ConstructScreen;
class ICameraTransformer;
class IGridConstructor;
class IPressInputHandler;

class ConstructTutorial final : public Component, public IInjectable {
public:
    // Scene builder side.
    void SetConstructScreen(ConstructScreen* constructScreen) { _constructScreen = constructScreen; }
    // The finger image, in the screen-space UI; the tutorial shows and hides its object.
    void SetFingerTransform(UIElement* finger) { _fingerTransform = finger; }
    // Normalised time of a sweep (0..1) to its progress (read clamped to 0..1).
    void SetMovementCurve(AnimationCurve curve) { _movementCurve = std::move(curve); }
    void SetOffset(Vector2 offset) { _offset = offset; }  // pixels, added to every position
    void SetCell(Vector2Int cell) { _cell = cell; }       // the grid cell pointed at

    void Construct(DiContainer& container) override;
    void Construct(ICameraTransformer& cameraTransformer, IGridConstructor& gridConstructor,
                   IPressInputHandler& inputHandler);
    void Start() override;

    void InputHandlerOnPressDown(Vector2 position);

    bool IsFingerMoving() const { return _isFingerMoving; }

private:
    Coroutine FingerCor(float moveTime);
    void PlaceFinger(Vector2 screenPosition);
    void SetFingerShown(bool shown);

    Ref<ConstructScreen> _constructScreen;
    Ref<UIElement> _fingerTransform;
    AnimationCurve _movementCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    Vector2 _offset{0, 0};
    Vector2Int _cell{0, 0};
    bool _isFingerMoving = false;
    // Scene services; the container outlives every object of the scene.
    ICameraTransformer* _cameraTransformer = nullptr;
    Vector2 _startPosition{0, 0};
    Vector2 _endPosition{0, 0};
    IGridConstructor* _gridConstructor = nullptr;
    IPressInputHandler* _inputHandler = nullptr;
    // Dismissed by a press: the sequence must not show the finger again, even if the press came
    // before its first step.
    bool _dismissed = false;
    Connection _pressDownConnection;
};

}  // namespace bc
