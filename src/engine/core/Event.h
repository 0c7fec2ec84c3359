#pragma once
// A multicast list of handlers, called in subscription order. Raising calls a snapshot of the
// list, so a handler may subscribe or unsubscribe (itself or others) while it runs; the change
// takes effect from the next raise. A handler that throws is logged and skipped; the rest still
// run. Handlers of destroyed receivers are skipped and dropped.
#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/SafeCall.h"

namespace bc {

template <class... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    // The same handler subscribed twice runs twice.
    void Subscribe(Handler handler) { _handlers.push_back(std::move(handler)); }
    // Removes one subscription of the handler, the last one made.
    void Unsubscribe(const Handler& handler)
    {
        auto it = std::find(_handlers.rbegin(), _handlers.rend(), handler);
        if (it != _handlers.rend()) _handlers.erase(std::next(it).base());
    }
    void Clear() { _handlers.clear(); }
    bool HasHandlers() const
    {
        return std::any_of(_handlers.begin(), _handlers.end(), [](const Handler& h) { return h.IsAlive(); });
    }
    std::size_t HandlerCount() const { return _handlers.size(); }

    void Raise(const char* where, A... args)
    {
        std::erase_if(_handlers, [](const Handler& h) { return !h.IsAlive(); });
        if (_handlers.empty()) return;
        const std::vector<Handler> snapshot = _handlers;
        for (const Handler& h : snapshot) {
            if (!h.IsAlive()) continue;
            SafeCall(where, [&] { h(args...); });
        }
    }

private:
    std::vector<Handler> _handlers;
};

}  // namespace bc
