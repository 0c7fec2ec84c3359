#pragma once
// A multicast list of handlers, called in subscription order. Raising calls a snapshot of the
// list, so a handler may subscribe or unsubscribe (itself or others) while it runs; the change
// takes effect from the next raise. A handler that throws is logged and skipped; the rest still
// run. Handlers of destroyed receivers are skipped and dropped.
//
// Connect is Subscribe with a Connection that removes exactly that subscription when it ends
// (with the same snapshot rule as Unsubscribe). The list lives on the heap, shared with the
// connections only weakly, so a connection stays valid while the event is moved and becomes a
// no-op once the event is destroyed.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/SafeCall.h"

namespace bc {

template <class... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    Event() = default;
    // A copy gets the handlers; the connections keep ending their subscriptions on the original.
    Event(const Event& other) { CopyFrom(other); }
    Event& operator=(const Event& other)
    {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // The same handler subscribed twice runs twice.
    void Subscribe(Handler handler) { Add(std::move(handler)); }
    // Removes one subscription of the handler, the last one made.
    void Unsubscribe(const Handler& handler)
    {
        if (!_list) return;
        std::vector<Entry>& entries = _list->entries;
        auto it = std::find_if(entries.rbegin(), entries.rend(), [&](const Entry& e) { return e.handler == handler; });
        if (it != entries.rend()) entries.erase(std::next(it).base());
    }
    [[nodiscard]] Connection Connect(Handler handler)
    {
        const std::uint64_t id = Add(std::move(handler));
        return Connection([list = std::weak_ptr<List>(_list), id] {
            if (const std::shared_ptr<List> alive = list.lock())
                std::erase_if(alive->entries, [id](const Entry& e) { return e.id == id; });
        });
    }
    void Clear()
    {
        if (_list) _list->entries.clear();
    }
    bool HasHandlers() const
    {
        return _list && std::any_of(_list->entries.begin(), _list->entries.end(),
                                    [](const Entry& e) { return e.handler.IsAlive(); });
    }
    std::size_t HandlerCount() const { return _list ? _list->entries.size() : 0; }

    void Raise(const char* where, A... args)
    {
        if (!_list) return;
        std::erase_if(_list->entries, [](const Entry& e) { return !e.handler.IsAlive(); });
        if (_list->entries.empty()) return;
        const std::vector<Entry> snapshot = _list->entries;
        for (const Entry& e : snapshot) {
            if (!e.handler.IsAlive()) continue;
            SafeCall(where, [&] { e.handler(args...); });
        }
    }

private:
    struct Entry {
        Handler handler;
        std::uint64_t id = 0;  // what a Connection removes by
    };
    struct List {
        std::vector<Entry> entries;
        std::uint64_t lastId = 0;
    };

    std::uint64_t Add(Handler handler)
    {
        if (!_list) _list = std::make_shared<List>();
        const std::uint64_t id = ++_list->lastId;
        _list->entries.push_back({std::move(handler), id});
        return id;
    }
    void CopyFrom(const Event& other)
    {
        _list.reset();
        if (other._list) _list = std::make_shared<List>(*other._list);
    }

    // Made with the first subscription; a moved-from event has none until it gets one.
    std::shared_ptr<List> _list;
};

}  // namespace bc
