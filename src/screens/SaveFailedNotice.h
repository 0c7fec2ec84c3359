#pragma once
// A small notice across the top of the screen while the player's progress exists only in
// memory: the last save failed (the store's file locked by another program, a full disk). The
// changes are still pending and every later save point tries again; the notice goes as soon as
// one of them succeeds. It sits on an object that stays active and shows or hides a child, so
// it keeps watching while hidden.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class SaveFailedNotice final : public Component {
public:
    static constexpr const char* Message = "Progress could not be saved";

    void SetContents(GameObject* contents) { _contents = contents; }  // scene builder side
    void Start() override;
    void Update() override;

private:
    void Show(bool failed);

    Ref<GameObject> _contents;
};

}  // namespace bc
