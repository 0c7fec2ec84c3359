#pragma once
// Identity of a listener of the global event bus: the event class, the receiving object and the
// handler method (or free function), compared by value so that a newly made identical pair
// finds the registration again.
#include <array>
#include <cstddef>
#include <typeindex>
#include <typeinfo>

namespace bc {

struct EventListenerKey {
    std::type_index eventType = typeid(void);
    const void* receiver = nullptr;  // null for a free function
    std::array<unsigned char, 2 * sizeof(void*)> method{};  // the member or function pointer's bytes
    bool operator==(const EventListenerKey&) const = default;
};

struct EventListenerKeyHash {
    std::size_t operator()(const EventListenerKey& key) const noexcept;
};

}  // namespace bc
