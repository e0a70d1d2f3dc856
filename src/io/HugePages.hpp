#pragma once
// Memory for large arrays that are written once and then read in long runs (the table's cell
// slots): taken in whole 2 MiB pages that the kernel is advised to back with huge pages, so that
// first touching the memory costs one fault per 2 MiB, not one per 4 KiB. Smaller requests are
// ordinary heap memory.

#include <cstddef>
#include <new>
#include <utility>

namespace tesmora::io {

// Memory of at least `bytes` bytes; throws std::bad_alloc when there is none.
void* AllocateLarge(std::size_t bytes);
// Gives back memory that AllocateLarge gave for the same number of bytes.
void FreeLarge(void* memory, std::size_t bytes) noexcept;
// Gives the system back the whole huge pages that lie within bytes [from, to) of memory that
// AllocateLarge gave for `bytes` bytes, so that a large array read once from its front need not
// be held whole; those pages read as zeros afterwards. Returns the end of the last page given
// back, or `from` when none was (always for heap memory).
std::size_t ReleaseLargePages(void* memory, std::size_t bytes, std::size_t from, std::size_t to) noexcept;

// A container's memory from AllocateLarge: a large array written once in order faults in one
// page per 2 MiB.
template <typename T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <typename U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(AllocateLarge(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { FreeLarge(memory, count * sizeof(T)); }
    friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
};

// A LargeAllocator that gives new elements no value where none is asked for (vector::resize(n)),
// so that elements written in place later are neither written twice nor their memory taken
// before then.
template <typename T>
struct UnsetElementAllocator : LargeAllocator<T> {
    using LargeAllocator<T>::LargeAllocator;
    template <typename U>
    struct rebind {
        using other = UnsetElementAllocator<U>;
    };
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

}  // namespace tesmora::io
