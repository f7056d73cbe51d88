// AllIslands: the map's islands, in the order the map controller sets them up.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

#include <vector>

namespace Gribo {

class Island;

class AllIslands final : public engine::Behaviour
{
public:
    AllIslands() = default;
    explicit AllIslands(std::vector<engine::Ref<Island>> islands) : m_allIslands(std::move(islands)) {}

    std::vector<engine::Ref<Island>> m_allIslands;
};

} // namespace Gribo
