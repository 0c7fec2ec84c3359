#pragma once
// A part object on the construction grid: its shape (pivot cell, other cells, connection
// points, all as offsets from the pivot in grid cells), its orientation, its identity and its
// three looks. A press on it becomes a tap (rotate) or a hold (drag), reported through events.
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/math/Math.h"
#include "parts/CarPart.h"

namespace bc {

class IPressInputHandler;
class MeshRenderer;
class PartDamageController;

class GridPart : public Component, public IPointerDownHandler {
public:
    using PartEvent = Event<GridPart&>;
    using PartHandler = PartEvent::Handler;

    // What the part's template sets (content).
    struct TemplateValues {
        float timePressToDrag = 0.25f;
        std::vector<Vector2Int> additionalDimensions;
        std::vector<Vector2Int> connectionPoints;
        bool isAllowedToRotate = true;
        // Blue and orange, light and dark: apart for every kind of colour vision; the content
        // sets each kind's own.
        Color ok = Color::Rgb(124, 196, 255);
        Color notOk = Color::Rgb(200, 85, 26);
        Color assMat = Color::Rgb(230, 230, 230);
    };
    void SetTemplate(const TemplateValues& values, std::vector<MeshRenderer*> renderers, CarPart* carPart);
    // The second cue of the unconnected look, beside its colour: an object (the template's
    // dashed outline) shown exactly while the part wears `_notOk`.
    void SetNotConnectedMark(GameObject* mark);

    void Construct(IPressInputHandler& pressInputManager) { _pressInputManager = &pressInputManager; }

    // The definition ID followed by the instance suffix; assigning sets the suffix only.
    std::string Id() const;
    void SetId(std::string id) { _id = std::move(id); }

    Vector2Int PivotPos() const { return _pivotPos; }
    void SetPivotPosition(Vector2Int newPos) { _pivotPos = newPos; }
    void SetPivotPosition(int x, int y) { _pivotPos = {x, y}; }
    const std::vector<Vector2Int>& AdditionalDimensions() const { return _additionalDimensions; }
    const std::vector<Vector2Int>& ConnectionPoints() const { return _connectionPoints; }
    int Rotation() const { return _rotation; }
    bool IsAllowedToRotate() const { return _isAllowedToRotate; }
    float TimePressToDrag() const { return _timePressToDrag; }
    bool IsOnGrid() const { return _isOnGrid; }
    void SetIsOnGrid(bool value) { _isOnGrid = value; }
    bool WasPlaced() const { return _wasPlaced; }
    void SetWasPlaced(bool value) { _wasPlaced = value; }
    bool IsConnectedToMain() const { return _isConnectedToMain; }
    void SetIsConnectedToMain(bool value) { _isConnectedToMain = value; }
    CarPart& GetCarPart() const { return *_carPart; }
    CarPart* CarPartOrNull() const { return _carPart.Get(); }

    // Presses start garage gestures only while this is on; the spawner switches it off once
    // the vehicle is assembled, so a hold during a run cannot drag a part out of the vehicle.
    bool GesturesEnabled() const { return _gesturesEnabled; }
    void SetGesturesEnabled(bool enabled) { _gesturesEnabled = enabled; }

    // Listen for the release of a press that is already under way (made under a finger).
    void ForcedMove();
    // One clockwise quarter turn about the grid's normal, if allowed: every offset becomes its
    // QuarterTurn.
    void RotatePart();
    // The one turn rule, x right and y up: (x, y) becomes (y, −x). The spawner uses it too, to
    // see where a template's cells would lie once turned, before it makes the part.
    static Vector2Int QuarterTurn(Vector2Int offset) { return {offset.y, -offset.x}; }
    // Raises PartDeleteEvent, then destroys the object.
    void DeletePart();
    // Reports destruction in a run; the object stays.
    void DestroyPart();
    // The part's wear: its destruction report becomes DestroyPart. Set once by the template.
    void SetDamageController(PartDamageController* damageController);
    PartDamageController* DamageController() const;
    void ConnectChangeMaterial(bool isConnected);
    void AssembleChangeMaterial(bool isConnected);
    // The colour the part shows now (for tests and the garage's feedback).
    Color CurrentLook() const { return _currentLook; }
    bool ShowsNotConnectedMark() const { return _showsNotConnected && _notConnectedMark.Get(); }

    PartEvent& PartDeleteEvent() { return _partDeleteEvent; }
    PartEvent& PartDestroyedEvent() { return _partDestroyedEvent; }
    PartEvent& PartDragEvent() { return _partDragEvent; }
    PartEvent& PartPressEvent() { return _partPressEvent; }
    PartEvent& PartPressUpEvent() { return _partPressUpEvent; }

    void OnPointerDown(Vector2 screenPosition) override;
    void PressInputManagerOnPressUp(Vector2 position);
    void OnDestroy() override;

private:
    Coroutine WaitToDrag(float time);
    void SubscribePressUp();
    void UnsubscribePressUp();
    void ApplyLook(Color color, bool notConnected);
    void DamageControllerOnPartDestroyed() { DestroyPart(); }

    float _timePressToDrag = 0.25f;
    std::vector<Vector2Int> _additionalDimensions;
    std::vector<Vector2Int> _connectionPoints;
    bool _isAllowedToRotate = true;
    IPressInputHandler* _pressInputManager = nullptr;  // a scene service; outlives the part
    bool _pressUp = true;
    Connection _pressUpConnection;  // only while a press on this part is under way
    Vector2Int _pivotPos{0, 0};
    int _rotation = 0;
    bool _isOnGrid = false;
    bool _wasPlaced = false;
    Color _ok, _notOk, _assMat, _currentLook;
    std::vector<Ref<MeshRenderer>> _renderers;
    Ref<GameObject> _notConnectedMark;  // a child of the part, if its template made one
    bool _showsNotConnected = true;
    Ref<CarPart> _carPart;
    Ref<PartDamageController> _damageController;
    Connection _damageConnection;
    bool _isConnectedToMain = false;
    bool _gesturesEnabled = true;
    std::string _id;

    PartEvent _partDeleteEvent;
    PartEvent _partDestroyedEvent;
    PartEvent _partDragEvent;
    PartEvent _partPressEvent;
    PartEvent _partPressUpEvent;
};

}  // namespace bc
