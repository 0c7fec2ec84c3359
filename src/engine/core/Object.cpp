#include "engine/core/Object.h"

#include <vector>

namespace bc {
namespace {

using object_detail::Slot;

// The registry never shrinks and is never destroyed: handles may be resolved from static
// destructors at exit, after every scene is gone.
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

Object::Object()
{
    Registry& r = TheRegistry();
    std::uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
        object_detail::slots = r.slots.data();
        object_detail::slotCount = static_cast<std::uint32_t>(r.slots.size());
    }
    r.slots[index].object = this;
    _id = {index, r.slots[index].generation};
    ++r.live;
}

Object::~Object()
{
    Registry& r = TheRegistry();
    Slot& slot = r.slots[_id.index];
    slot.object = nullptr;
    ++slot.generation;  // every old handle to this slot goes stale
    if (slot.generation == 0) slot.generation = 1;
    r.freeList.push_back(_id.index);
    --r.live;
}

std::size_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace bc
