#pragma once
// A full-screen overlay: visible exactly when its contents object is active. The scene builds
// every screen's contents inactive; the screens only react to the run's messages.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class UIScreen : public Component {
public:
    void SetContents(GameObject* contents) { _contents = contents; }  // scene builder side
    GameObject* Contents() const { return _contents.Get(); }

    void Show();
    void Hide();
    bool IsShown() const;

private:
    Ref<GameObject> _contents;
};

}  // namespace bc
