#include "engine/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>

namespace engine::detail {
namespace {

constexpr size_t kGranule = 16;
/// Blocks up to 1 KiB are kept; larger ones (arrays that grow rarely) go back to the C library.
constexpr size_t kKeptClasses = 64;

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
    const size_t sizeClass = size <= kGranule ? 1 : (size + kGranule - 1) / kGranule;
    Lists& lists = TheLists();
    if (sizeClass < kKeptClasses)
    {
        const std::lock_guard<std::mutex> hold(lists.lock);
        if (FreeBlock* block = lists.free[sizeClass])
        {
            lists.free[sizeClass] = block->next;
            return block;
        }
    }
    const size_t payload = sizeClass < kKeptClasses ? sizeClass * kGranule : size;
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + payload));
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
