#pragma once
// Moves the granted models out of the box: each item rides on a holder of its own under
// `_origin`, and ShowItems sends the holders, one after another, in an arc to a row centred on
// `_endPoint`, where each bops once on landing. The flight and the arc are two relative moves
// of the same holder that add up, so the item rises and falls while it travels.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace bc {

class LootboxItemsMovement final : public Component {
public:
    struct Fields {
        Transform* origin = nullptr;    // parent of the holders, where the items start
        Transform* endPoint = nullptr;  // centre of the row where they land
        float length = 6.0f;            // the row's length, world units
        float moveHeight = 2.0f;        // height of each arc
        float moveDuration = 0.8f;      // seconds of each flight
        float startDelay = 1.0f;        // before the first item leaves
        float delay = 0.5f;             // more for each following item
    };
    void SetFields(const Fields& fields);  // scene builder side

    // Puts `item` on a new inactive holder under the origin, keeping where it is in the world.
    void AddItem(Transform& item);
    // Starts every holder's flight; with no holders there is nothing to do.
    void ShowItems();
    // A short hop of `item` and back.
    void ItemBop(Transform& item);

    // One per item, in grant order; a destroyed holder reads as absent.
    const std::vector<Ref<Transform>>& ItemsHolders() const { return _itemsHolders; }
    // The holder's flight has ended in the row (false for a holder this mover does not know).
    bool HasLanded(const Transform& holder) const;
    float DistanceBetween() const { return _distanceBetween; }
    // Seconds after ShowItems at which holder i leaves.
    float StartTimeOf(int index) const { return _startDelay + _delay * static_cast<float>(index); }
    // When the last item has landed and bopped, counted from ShowItems; 0 with no items.
    float SettleTime() const;

private:
    Ref<Transform> _origin;
    Ref<Transform> _endPoint;
    float _length = 6.0f;
    float _distanceBetween = 0.0f;
    float _moveHeight = 2.0f;
    float _moveDuration = 0.8f;
    float _startDelay = 1.0f;
    float _delay = 0.5f;
    std::vector<Ref<Transform>> _itemsHolders;
    std::vector<bool> _landed;  // beside _itemsHolders
};

}  // namespace bc
