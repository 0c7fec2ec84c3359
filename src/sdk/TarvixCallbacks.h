#pragma once
// The hub through which others hear that the SDK has started: adding or removing a handler
// here adds it to or removes it from the launcher's OnTarvixInitialized. A handler is known by
// its key, which also owns it when it is an engine Object (a destroyed owner is never called).
#include <functional>

#include "engine/core/GameObject.h"

namespace bc {

class TarvixCallbacks final : public Component {
public:
    static constexpr const char* ObjectName = "TarvixCallbacks";

    static void AddInitializedHandler(const Object* key, std::function<void()> handler);
    static void RemoveInitializedHandler(const Object* key);
};

}  // namespace bc
