#pragma once
// Free lists of blocks by size class, for what a scene makes and drops by the thousand: game
// objects, their components and their lists of components. A level load makes thousands of
// them and the unload frees them all at once, far more than the allocator's per-thread cache
// holds, so each went through its slower general path both ways; a freed block here is simply
// the next one of its class handed out. Each class keeps at most MaxKeptBytes and gives the
// rest back to the heap. The lists are per thread, so they need no lock: scene objects live on
// the main thread, and should a background preparation ever make a component, it gets blocks of
// its own instead of racing the main thread for the same list. It has no destructor, so an
// object freed from a static destructor at exit still finds it. Under the address sanitizer
// every block comes from the heap, so a use after free is still caught.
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

namespace block_pool_detail {
struct Block {
    Block* next;
};
struct List {
    Block* head;
    std::size_t kept;
};
}  // namespace block_pool_detail

class BlockPool {
public:
    // Blocks are multiples of the default new alignment, so every block keeps it.
    static constexpr std::size_t Granule = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static constexpr std::size_t MaxBlock = 512;  // larger sizes go to the heap directly

    static void* Allocate(std::size_t size)
    {
#ifndef BC_BLOCK_POOL_OFF
        if (size - 1 < MaxBlock) {  // 1..MaxBlock; 0 wraps round to the heap
            List& list = s_lists[(size - 1) / Granule];
            if (Block* block = list.head) {
                list.head = block->next;
                list.kept -= 1;
                return block;
            }
            return ::operator new(BlockSize(size));
        }
#endif
        return ::operator new(size);
    }

    static void Release(void* p, [[maybe_unused]] std::size_t size) noexcept
    {
        if (!p) return;
#ifndef BC_BLOCK_POOL_OFF
        if (size - 1 < MaxBlock) {
            List& list = s_lists[(size - 1) / Granule];
            if ((list.kept + 1) * BlockSize(size) <= MaxKeptBytes) {
                list.head = ::new (p) Block{list.head};
                list.kept += 1;
            } else {
                ::operator delete(p);
            }
            return;
        }
#endif
        ::operator delete(p);
    }

private:
    // Enough for the largest scenes the game loads.
    static constexpr std::size_t MaxKeptBytes = std::size_t{4} << 20;
    static constexpr std::size_t BlockSize(std::size_t size) { return ((size - 1) / Granule + 1) * Granule; }
    using Block = block_pool_detail::Block;
    using List = block_pool_detail::List;
    static inline thread_local List s_lists[MaxBlock / Granule] = {};  // zeroed before any constructor runs
};

// For containers a scene object owns (its list of components): their first, small buffers come
// from the pool too.
template <class T>
struct BlockAllocator {
    static_assert(alignof(T) <= BlockPool::Granule);
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace bc
