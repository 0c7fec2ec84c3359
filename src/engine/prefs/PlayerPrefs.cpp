#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/MemoryPreferenceStore.h"

namespace bc {
namespace {

// Never destroyed: objects torn down at exit may still read or write preferences.
IPreferenceStore& BuiltInStore()
{
    static MemoryPreferenceStore* store = new MemoryPreferenceStore();
    return *store;
}

IPreferenceStore* installed = nullptr;

}  // namespace

void PlayerPrefs::SetStore(IPreferenceStore* store) { installed = store; }

IPreferenceStore& PlayerPrefs::Store() { return installed ? *installed : BuiltInStore(); }

}  // namespace bc
