#pragma once
// What the lootbox scene holds to play the open effect beside LootboxSceneManager, as an
// editor's animation events would: when the box's animator starts its "Open" clip, the effect
// puts the manager's grant on its icons and opens (its card shows, and after its open time its
// items animator plays "Show"); the icon row shows from then on. The effect never grants: the
// manager has done so in the scene's first step, and a second grant would record the box twice
// (and draw a random box anew, so the icons would not show what the garage gets).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class Animator;
class LootboxOpenEffectController;
class LootboxSceneManager;

class LootboxOpenEffectBinding final : public Component {
public:
    struct Targets {
        LootboxSceneManager* manager = nullptr;
        Animator* boxAnimator = nullptr;    // fired "Open" by the manager
        LootboxOpenEffectController* effect = nullptr;
        Animator* itemsAnimator = nullptr;  // fired "Show" by the effect
        GameObject* iconRow = nullptr;      // hidden until "Show"
    };
    void Bind(const Targets& targets);
    void LateUpdate() override;

private:
    Ref<LootboxSceneManager> _manager;
    Ref<Animator> _boxAnimator;
    Ref<LootboxOpenEffectController> _effect;
    Ref<Animator> _itemsAnimator;
    Ref<GameObject> _iconRow;
    bool _opened = false;
};

}  // namespace bc
