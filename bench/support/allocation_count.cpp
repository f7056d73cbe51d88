/*
 * Replaces the program's malloc, calloc, realloc and operator new with versions that add to a
 * counter and pass the request to glibc's __libc_ functions. operator new calls this malloc, so
 * one new raises both counters. The memory still comes from glibc's heap, so free needs no
 * replacement.
 */
#include "bench/support/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* memory, std::size_t size);

namespace {

// Relaxed atomics are enough: threads only add to a total, and nothing else is ordered by it.
std::atomic<long long> gMallocs{0};
std::atomic<long long> gNews{0};

} // namespace

extern "C" void* malloc(std::size_t size)
{
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* memory, std::size_t size)
{
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(memory, size);
}

// The counting operator new hands out malloc'ed memory, so the usual delete frees it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    gNews.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request becomes
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace bench {

long long MallocCount()
{
    return gMallocs.load(std::memory_order_relaxed);
}

long long NewCount()
{
    return gNews.load(std::memory_order_relaxed);
}

} // namespace bench
