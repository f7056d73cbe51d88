#include "engine/core/event.h"

#include <unordered_map>

namespace engine::detail {
namespace {
std::unordered_map<const void*, int>& Owners()
{
    static std::unordered_map<const void*, int> owners;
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
    auto& owners = Owners();
    const int count = (owners[owner] += delta);
    if (count <= 0)
    {
        owners.erase(owner);
    }
}

int LiveSubscriptionCount(const void* owner)
{
    const auto& owners = Owners();
    const auto it = owners.find(owner);
    return it == owners.end() ? 0 : it->second;
}

} // namespace engine::detail
