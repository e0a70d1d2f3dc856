#include "io/HugePages.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace tesmora::io {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t WholeHugePages(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* AllocateLarge(std::size_t bytes) {
    if (bytes < kHugePage) return ::operator new(bytes);
    const std::size_t size = WholeHugePages(bytes);
    // Mapped with a page to spare, whose unaligned head and tail are given back at once.
    void* mapped = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) ::munmap(mapped, aligned - start);
    const std::size_t tail = start + kHugePage - aligned;
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    // Advice only: where the kernel has no huge pages to give, the memory keeps small ones.
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeLarge(void* memory, std::size_t bytes) noexcept {
    if (memory == nullptr) return;
    if (bytes < kHugePage) {
        ::operator delete(memory);
        return;
    }
    ::munmap(memory, WholeHugePages(bytes));
}

std::size_t ReleaseLargePages(void* memory, std::size_t bytes, std::size_t from, std::size_t to) noexcept {
    if (bytes < kHugePage) return from;
    const std::size_t first = WholeHugePages(from);
    const std::size_t end = to / kHugePage * kHugePage;
    if (end <= first) return from;
    ::madvise(static_cast<char*>(memory) + first, end - first, MADV_DONTNEED);
    return end;
}

}  // namespace tesmora::io
