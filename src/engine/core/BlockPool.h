#pragma once
// Free lists of same-size blocks for the objects a scene makes and drops by the thousand
// (every GameObject and its Transform). A level load makes thousands of them and the unload
// frees them all at once, far more than the allocator's per-thread cache holds, so each went
// through its slower general path both ways; a freed block here is simply the next one handed
// out. A list keeps at most MaxKept blocks and gives the rest back to the heap. Like the object
// registry it is not locked: scene objects are made and destroyed on the main thread only. It
// has no destructor, so an object freed from a static destructor at exit still finds it. Under
// the address sanitizer every block comes from the heap, so a use after free is still caught.
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BC_BLOCK_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BC_BLOCK_POOL_OFF 1
#endif
#endif

namespace bc {

// For a type T: BlockPool<sizeof(T), alignof(T)>.
template <std::size_t Size, std::size_t Align>
class BlockPool {
public:
    static void* Allocate()
    {
#ifndef BC_BLOCK_POOL_OFF
        if (Block* block = s_head) {
            s_head = block->next;
            --s_count;
            return block;
        }
#endif
        return ::operator new(Size);
    }

    static void Release(void* p) noexcept
    {
        if (!p) return;
#ifndef BC_BLOCK_POOL_OFF
        if (s_count < MaxKept) {
            s_head = ::new (p) Block{s_head};
            ++s_count;
            return;
        }
#endif
        ::operator delete(p, Size);
    }

private:
    static_assert(Size >= sizeof(void*) && Align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    // Enough for the largest scenes the game loads, a few megabytes at most.
    static constexpr std::size_t MaxKept = std::size_t{1} << 14;
    struct Block {
        Block* next;
    };
    static inline Block* s_head = nullptr;
    static inline std::size_t s_count = 0;
};

}  // namespace bc
