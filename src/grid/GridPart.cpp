/*
 * Turns a press into events and keeps the part's shape, turn and look in step. OnPointerDown
 * starts a timer coroutine and listens for the release; the two meet in `_pressUp`, which decides
 * between a press event and a drag event. Rotation changes only the part's own offsets, so the
 * grid model has to be cleared before a turn and recorded after it. Every change of look goes
 * through ApplyLook, which also drives the mark.
 */
#include "grid/GridPart.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "services/IPressInputHandler.h"
#include "parts/CarPart.h"
#include "parts/PartDamageController.h"
#include "parts/PartInfo.h"

namespace bc {

void GridPart::SetTemplate(const TemplateValues& values, std::vector<MeshRenderer*> renderers, CarPart* carPart)
{
    _timePressToDrag = values.timePressToDrag;
    _additionalDimensions = values.additionalDimensions;
    _connectionPoints = values.connectionPoints;
    _isAllowedToRotate = values.isAllowedToRotate;
    _ok = values.ok;
    _notOk = values.notOk;
    _assMat = values.assMat;
    _renderers.clear();
    for (MeshRenderer* r : renderers) _renderers.emplace_back(r);
    _carPart = carPart;
    // Comes last because it paints the renderers and uses the colour stored just above. A new part
    // starts out unconnected.
    ApplyLook(_notOk, true);
}

void GridPart::SetNotConnectedMark(GameObject* mark)
{
    _notConnectedMark = mark;
    // The mark may arrive after a look was applied, so it takes over the remembered state.
    if (mark) mark->SetActive(_showsNotConnected);
}

std::string GridPart::Id() const
{
    CarPart* carPart = _carPart.Get();
    // Without a definition the suffix stands alone. The grid tells parts apart by this string, so
    // two parts with equal IDs would count as one.
    if (!carPart || !carPart->HasInfo()) return _id;
    return carPart->Info().Id() + _id;
}

void GridPart::OnPointerDown(Vector2 /*screenPosition*/)
{
    if (!_gesturesEnabled || !_pressInputManager) return;
    // Reset before the coroutine starts: the flag is still true from the last release and would
    // make the new press a tap at once.
    _pressUp = false;
    StartCoroutine(WaitToDrag(_timePressToDrag));
    SubscribePressUp();
}

// Starts no timer, so the release raises PartPressUpEvent but no press or drag event.
void GridPart::ForcedMove() { SubscribePressUp(); }

Coroutine GridPart::WaitToDrag(float time)
{
    // At 0.1 s a frame and a 0.25 s limit, the drag starts after the third frame, when elapsed
    // reaches 0.3. A limit of zero drags without waiting.
    float elapsed = 0;
    while (elapsed < time) {
        if (_pressUp) {
            _partPressEvent.Raise("PartPressEvent", *this);
            Log::Debug("press");
            co_return;
        }
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    _partDragEvent.Raise("PartDragEvent", *this);
}

void GridPart::SubscribePressUp()
{
    // One pointer, one release: a second subscription would report the same release twice.
    if (_pressUpConnection.connected() || !_pressInputManager) return;
    _pressUpConnection =
        _pressInputManager->ConnectPressUp(IPressInputHandler::Handler::Method(this, &GridPart::PressInputManagerOnPressUp));
}

void GridPart::UnsubscribePressUp() { _pressUpConnection.Reset(); }

void GridPart::PressInputManagerOnPressUp(Vector2 /*position*/)
{
    _pressUp = true;
    // Unsubscribing before the event lets a listener call ForcedMove and subscribe again. On a
    // tap, PartPressEvent follows later, when the coroutine next sees the flag.
    UnsubscribePressUp();
    _partPressUpEvent.Raise("PartPressUpEvent", *this);
}

void GridPart::RotatePart()
{
    if (!_isAllowedToRotate) return;
    // About the grid's normal (the parent's z), so the part turns within the grid's plane
    // whichever way the grid faces in the world.
    transform().SetLocalRotation(Math::AngleAxis(-90.0f, Vector3(0, 0, 1)) * transform().localRotation());
    // Counts turns from 0 to 3. The offsets turn along with the object: (1, 0) goes to (0, -1),
    // (-1, 0), (0, 1) and back to (1, 0).
    _rotation = (_rotation + 1) % 4;
    for (Vector2Int& d : _additionalDimensions) d = QuarterTurn(d);
    for (Vector2Int& c : _connectionPoints) c = QuarterTurn(c);
}

void GridPart::DeletePart()
{
    // Raised first, so listeners still get a live part to read or take off the grid.
    _partDeleteEvent.Raise("PartDeleteEvent", *this);
    GameObject::Destroy(&gameObject());
}

void GridPart::DestroyPart() { _partDestroyedEvent.Raise("PartDestroyedEvent", *this); }

PartDamageController* GridPart::DamageController() const { return _damageController.Get(); }

void GridPart::SetDamageController(PartDamageController* damageController)
{
    // Drops the link to the previous controller, so its report can no longer reach this part.
    // Passing null only detaches.
    _damageConnection.Reset();
    _damageController = damageController;
    if (damageController)
        _damageConnection =
            damageController->PartDestroyed().Connect(Event<>::Handler::Method(this, &GridPart::DamageControllerOnPartDestroyed));
}

void GridPart::ConnectChangeMaterial(bool isConnected) { ApplyLook(isConnected ? _ok : _notOk, !isConnected); }

void GridPart::AssembleChangeMaterial(bool isConnected) { ApplyLook(isConnected ? _assMat : _notOk, !isConnected); }

void GridPart::ApplyLook(Color color, bool notConnected)
{
    _currentLook = color;
    for (auto& r : _renderers)
        if (MeshRenderer* renderer = r.Get()) renderer->color = color;
    // By the state, not the colour: content may give two looks the same colour.
    _showsNotConnected = notConnected;
    if (GameObject* mark = _notConnectedMark.Get()) mark->SetActive(notConnected);
}

// The handler is bound to this part, so a press still under way must not outlive it.
void GridPart::OnDestroy() { UnsubscribePressUp(); }

}  // namespace bc
