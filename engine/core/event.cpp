/*
 * Hands out subscription ids and counts live subscriptions per owner across all events, so that a
 * scene unload can detect a behaviour that is still subscribed. An owner is in the map only while
 * its count is positive.
 */
#include "engine/core/event.h"

#include <unordered_map>

namespace engine::detail {
namespace {

using OwnerMap = std::unordered_map<const void*, int>;

struct Owners
{
    OwnerMap counts;
    // Entries of owners that have no subscription left, kept for the next new owner, so a
    // behaviour that unsubscribes and subscribes again every frame allocates nothing.
    std::vector<OwnerMap::node_type> spare;
};

constexpr size_t kMaxSpareOwners = 64;

Owners& TheOwners()
{
    static Owners owners;
    return owners;
}

} // namespace

uint64_t NextSubscriptionId()
{
    static uint64_t next = 0;
    return ++next;
}

void NoteSubscriptionOwner(const void* owner, int delta)
{
    if (owner == nullptr)
    {
        return;
    }
    Owners& owners = TheOwners();
    const auto it = owners.counts.find(owner);
    if (it == owners.counts.end())
    {
        if (delta <= 0)
        {
            return;
        }
        if (owners.spare.empty())
        {
            owners.counts.emplace(owner, delta);
            return;
        }
        // A node's key may be changed while it is outside the map, so a spare one is relabelled
        // for the new owner instead of allocating.
        OwnerMap::node_type node = std::move(owners.spare.back());
        owners.spare.pop_back();
        node.key() = owner;
        node.mapped() = delta;
        owners.counts.insert(std::move(node));
        return;
    }
    it->second += delta;
    if (it->second <= 0)
    {
        // An owner whose count goes 1, 0, 1 moves a node out and back in. With 64 spares already
        // held, the node is freed on leaving this block.
        OwnerMap::node_type node = owners.counts.extract(it);
        if (owners.spare.size() < kMaxSpareOwners)
        {
            owners.spare.push_back(std::move(node));
        }
    }
}

int LiveSubscriptionCount(const void* owner)
{
    const OwnerMap& counts = TheOwners().counts;
    const auto it = counts.find(owner);
    return it == counts.end() ? 0 : it->second;
}

} // namespace engine::detail
