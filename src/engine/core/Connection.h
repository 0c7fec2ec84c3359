#pragma once
// A subscription that ends when this object does: keep it as a member of the subscriber and
// the subscriber can never be called after it died, whatever order the two are torn down in.
// Made by the publisher (Event::Connect, SignalBus::Subscribe) with the one way of removing
// exactly that handler, which reaches the publisher's list only through a weak reference: a
// connection that outlives its publisher ends as a no-op.
//
// Move-only. An empty one (made by default, moved from, or reset) does nothing.
#include <functional>
#include <utility>

namespace bc {

class Connection {
public:
    Connection() = default;
    // `disconnect` runs at most once and must be safe to run after the publisher is gone.
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    ~Connection() { Reset(); }
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _disconnect = std::exchange(other._disconnect, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Removes the handler now; the publisher says whether a raise already under way still
    // reaches it.
    void Reset()
    {
        if (std::function<void()> disconnect = std::exchange(_disconnect, nullptr)) disconnect();
    }
    // True from the subscription until Reset or a move; the publisher's death does not clear it.
    bool connected() const { return static_cast<bool>(_disconnect); }

private:
    std::function<void()> _disconnect;
};

}  // namespace bc
