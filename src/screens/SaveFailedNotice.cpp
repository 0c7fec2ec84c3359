#include "screens/SaveFailedNotice.h"

#include "engine/prefs/PlayerPrefs.h"

namespace bc {

void SaveFailedNotice::Start() { Show(PlayerPrefs::LastSaveFailed()); }

// Read every frame rather than told: a save can fail anywhere (a scene change, the garage, the
// game over), and the store is the one place that knows how the last one went.
void SaveFailedNotice::Update() { Show(PlayerPrefs::LastSaveFailed()); }

void SaveFailedNotice::Show(bool failed)
{
    GameObject* contents = _contents.Get();
    if (contents && contents->activeSelf() != failed) contents->SetActive(failed);
}

}  // namespace bc
