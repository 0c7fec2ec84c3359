#pragma once
// Callback boundary: a handler that throws aborts only itself. The error is logged with the
// place it came from and the caller carries on, as the game expects of its engine.
#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace bc {

template <class F>
bool SafeCall(const char* where, F&& f) noexcept
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        Log::Error("{}: {}", where, e.what());
    } catch (...) {
        Log::Error("{}: unknown exception", where);
    }
    return false;
}

}  // namespace bc
