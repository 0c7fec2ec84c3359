/*
 * Sends a row of items out on tweens, each carried by its own holder. SetFields has to come first,
 * since AddItem reads the origin and ShowItems reads the end point and timings at the moment they
 * run. The holder list and the landed flags grow together in AddItem, so one index means the same
 * item in both, and the end of a flight sets the flag that HasLanded reads.
 */
#include "lootbox/LootboxItemsMovement.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenRunner.h"

namespace bc {
namespace {
constexpr float BopHeight = 0.5f;
constexpr float BopDuration = 0.1f;
}  // namespace

void LootboxItemsMovement::SetFields(const Fields& fields)
{
    _origin = fields.origin;
    _endPoint = fields.endPoint;
    _length = fields.length;
    _moveHeight = fields.moveHeight;
    _moveDuration = fields.moveDuration;
    _startDelay = fields.startDelay;
    _delay = fields.delay;
}

void LootboxItemsMovement::AddItem(Transform& item)
{
    Transform* origin = _origin.Get();
    GameObject& holder = scene().CreateGameObject("ItemHolder", origin);
    // Hidden until the flight's OnStart turns it on, so waiting items do not show during their
    // delay.
    holder.SetActive(false);
    holder.transform().SetLocalPosition({0, 0, 0});
    item.SetParent(&holder.transform(), true);
    _itemsHolders.emplace_back(&holder.transform());
    _landed.push_back(false);
}

bool LootboxItemsMovement::HasLanded(const Transform& holder) const
{
    // Compared by address; a destroyed holder reads as null and so matches nothing.
    for (std::size_t i = 0; i < _itemsHolders.size(); ++i)
        if (_itemsHolders[i].Get() == &holder) return _landed[i];
    return false;
}

void LootboxItemsMovement::ShowItems()
{
    const int n = static_cast<int>(_itemsHolders.size());
    if (n == 0) return;  // an empty box: no row to lay out, and no division by zero
    Transform* origin = _origin.Get();
    Transform* endPoint = _endPoint.Get();
    if (!origin || !endPoint) return;
    // A length of 6 with 3 items gives a step of 2 and offsets of -2, 0 and 2: the outer items
    // land half a step inside the row's ends.
    _distanceBetween = _length / static_cast<float>(n);
    TweenRunner& tweens = scene().System<TweenRunner>();
    // The world's axes, not the end point's: the row runs across the screen whatever the
    // end point's own turn.
    const Vector3 right{1, 0, 0};
    const Vector3 up{0, 1, 0};
    for (int i = 0; i < n; ++i) {
        Transform* holder = _itemsHolders[static_cast<std::size_t>(i)].Get();
        if (!holder) continue;
        // Written as the first item's offset plus i steps, so the row is centred on the end point.
        const float offset = _distanceBetween * (static_cast<float>(n - 1) * -0.5f) + _distanceBetween * static_cast<float>(i);
        const Vector3 flight = endPoint->position() + right * offset - origin->position();
        const float delay = StartTimeOf(i);
        // The callbacks run later, when the holder or this mover may be gone, so they hold Refs
        // and look both up again.
        Ref<Transform> holderRef(holder);
        Ref<LootboxItemsMovement> self(this);
        tweens.MoveBy(*holder, flight, _moveDuration)
            .SetDelay(delay)
            .OnStart([holderRef] {
                if (Transform* h = holderRef.Get()) h->gameObject().SetActive(true);
            })
            .OnComplete([self, holderRef, i] {
                LootboxItemsMovement* mover = self.Get();
                Transform* h = holderRef.Get();
                if (!mover || !h) return;
                mover->_landed[static_cast<std::size_t>(i)] = true;
                mover->ItemBop(*h);
            });
        // Two loops of half the flight time, up then back down, end together with the flight: 0.4
        // s each way for a flight of 0.8 s.
        tweens.MoveBy(*holder, up * _moveHeight, _moveDuration * 0.5f).SetDelay(delay).SetLoops(2, LoopType::Yoyo);
    }
}

void LootboxItemsMovement::ItemBop(Transform& item)
{
    scene().System<TweenRunner>().MoveBy(item, Vector3(0, 1, 0) * BopHeight, BopDuration).SetLoops(2, LoopType::Yoyo);
}

float LootboxItemsMovement::SettleTime() const
{
    const int n = static_cast<int>(_itemsHolders.size());
    if (n == 0) return 0.0f;
    // The doubled bop matches ItemBop's two loops. With the default timings and 3 items: 2.0 + 0.8
    // + 0.2 = 3.0 s.
    return StartTimeOf(n - 1) + _moveDuration + 2.0f * BopDuration;
}

}  // namespace bc
