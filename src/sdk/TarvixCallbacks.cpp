/*
 * Passes handlers on to the launcher's initialised event, keeping no list of its own.
 */
#include "sdk/TarvixCallbacks.h"

#include "sdk/TarvixLauncher.h"

namespace bc {

void TarvixCallbacks::AddInitializedHandler(const Object* key, std::function<void()> handler)
{
    // The key is given twice: as identity and as owner.
    TarvixLauncher::m_OnTarvixInitialized().Subscribe(Event<>::Handler::Function(std::move(handler), key, key));
}

void TarvixCallbacks::RemoveInitializedHandler(const Object* key)
{
    // The empty function is a placeholder; the key does the matching.
    TarvixLauncher::m_OnTarvixInitialized().Unsubscribe(Event<>::Handler::Function([] {}, key));
}

}  // namespace bc
