#pragma once
// Runs the lootbox scene: in the scene's first step it records what box "SkinNumber" − 1
// grants as "AddedParts" (the garage merges them at its next set-up), so the grant is kept
// whatever the player presses afterwards; then the screen fades in, the box drops and opens
// and the granted models fly out. Its collect button moves on to the next level, and that
// scene change saves the store.
//
// Boxes past the configured ones are drawn from the pool with the engine's random source
// (seeded by --seed), so a seeded run is reproducible.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lootbox/LootboxContent.h"

namespace bc {

class Animator;
class LootboxItemsMovement;

class LootboxSceneManager final : public Component {
public:
    // Makes the display copy of a granted part's model under `parent` and answers its root.
    using ModelFactory = std::function<Transform&(const GridPartInfo& item, Transform& parent)>;

    // Scene builder side.
    void SetLootboxes(std::vector<LootboxContent> lootboxes) { _lootboxes = std::move(lootboxes); }
    void SetAllItems(std::vector<const GridPartInfo*> allItems) { _allItems = std::move(allItems); }
    void SetItemsPerRandomShuffle(int count) { _itemsPerRandomShuffle = count; }
    void SetCollectButton(Button* button) { _collectButton = button; }
    void SetOriginPoint(Transform* origin) { _originPoint = origin; }
    void SetFadeIn(Image* image, float seconds)
    {
        _fadeInImage = image;
        _fadeInTime = seconds;
    }
    void SetBoxAnimator(Animator* animator, float dropTime);
    void SetItemsMovement(LootboxItemsMovement* movement);
    // Without one, each item is an empty object named after its part.
    void SetModelFactory(ModelFactory factory) { _modelFactory = std::move(factory); }

    void Start() override;
    void OnDestroy() override { _collectConnection.Reset(); }

    // Records the parts of box `num` for the garage ("AddedParts", "IsNewPartsAdded") and puts
    // a copy of each one's model on the items movement.
    void SaveParts(int num);
    // Box `num` as configured, or a fresh draw from the pool past the configured ones.
    LootboxContent GetLootBoxItems(int num) const;
    void OnCollectButtonClick();
    // Fade in, "Drop", wait the drop time, "Open" and send the items out.
    Coroutine OpeningCor(float fadeTime, float dropTime);

    const LootboxContent& Granted() const { return _granted; }
    // The models made for the grant, in grant order.
    const std::vector<Ref<Transform>>& GrantedModels() const { return _grantedModels; }
    float FadeInTime() const { return _fadeInTime; }
    float DropTime() const { return _dropTime; }

private:
    std::vector<LootboxContent> _lootboxes;
    std::vector<const GridPartInfo*> _allItems;
    Ref<Transform> _originPoint;
    int _itemsPerRandomShuffle = 3;
    Ref<Image> _fadeInImage;
    Ref<Animator> _boxAnimator;
    float _fadeInTime = 0.25f;
    float _dropTime = 0.6f;
    Ref<Button> _collectButton;
    Ref<LootboxItemsMovement> _itemsMovement;
    ModelFactory _modelFactory;
    Connection _collectConnection;
    LootboxContent _granted;
    std::vector<Ref<Transform>> _grantedModels;
};

}  // namespace bc
