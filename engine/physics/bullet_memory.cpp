#include "engine/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace engine::detail {
namespace {

// Size classes: steps of 16 bytes up to 1 KiB, then powers of two up to 1 MiB (the child lists of
// pairs with a large compound); larger blocks go back to the C library.
constexpr size_t kGranule = 16;
constexpr size_t kSmallClasses = 64;
constexpr int kSmallBits = 10;
constexpr int kLargestBits = 20;
constexpr size_t kKeptClasses = kSmallClasses + (kLargestBits - kSmallBits);

size_t ClassOf(size_t size)
{
    if (size <= kSmallClasses * kGranule)
    {
        return size <= kGranule ? 1 : (size + kGranule - 1) / kGranule;
    }
    const int bits = std::bit_width(size - 1);
    return bits <= kLargestBits ? kSmallClasses + static_cast<size_t>(bits - kSmallBits - 1) : kKeptClasses;
}

size_t CapacityOf(size_t sizeClass)
{
    return sizeClass < kSmallClasses ? sizeClass * kGranule
                                     : size_t{1} << (sizeClass - kSmallClasses + kSmallBits + 1);
}

/// In front of every block: its size class (kKeptClasses for a block not kept). 16 bytes keep the
/// block as aligned as malloc's own.
struct alignas(16) Header
{
    size_t sizeClass;
};

struct FreeBlock
{
    FreeBlock* next;
};

struct Lists
{
    std::mutex lock;
    std::array<FreeBlock*, kKeptClasses> free{};
};

Lists& TheLists()
{
    // Never destroyed: Bullet objects in static storage may be freed after it would be.
    static Lists* lists = new Lists();
    return *lists;
}

void* Allocate(size_t size)
{
    const size_t sizeClass = ClassOf(size);
    Lists& lists = TheLists();
    if (sizeClass < kKeptClasses)
    {
        const std::lock_guard<std::mutex> hold(lists.lock);
        if (FreeBlock* block = lists.free[sizeClass])
        {
            lists.free[sizeClass] = block->next;
            // Bullet's own allocator hands out zeroed memory; so do the lists.
            std::memset(block, 0, size);
            return block;
        }
    }
    const size_t payload = sizeClass < kKeptClasses ? CapacityOf(sizeClass) : size;
    auto* header = static_cast<Header*>(std::calloc(1, sizeof(Header) + payload));
    if (header == nullptr)
    {
        throw std::bad_alloc();
    }
    header->sizeClass = sizeClass < kKeptClasses ? sizeClass : kKeptClasses;
    return header + 1;
}

void Free(void* memory)
{
    if (memory == nullptr)
    {
        return;
    }
    Header* header = static_cast<Header*>(memory) - 1;
    Lists& lists = TheLists();
    if (header->sizeClass >= kKeptClasses)
    {
        std::free(header);
        return;
    }
    const std::lock_guard<std::mutex> hold(lists.lock);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = lists.free[header->sizeClass];
    lists.free[header->sizeClass] = block;
}

} // namespace

void UseBulletBlockLists()
{
    static const bool installed = [] {
        TheLists();
        btAlignedAllocSetCustom(&Allocate, &Free);
        return true;
    }();
    (void)installed;
}

} // namespace engine::detail
