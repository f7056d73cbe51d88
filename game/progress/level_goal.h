// The kinds of collectable a level counts: the per-level record keeps one list of ids per kind.
#pragma once

#include <cstdint>

namespace Gribo {

enum class LevelGoal : std::int32_t
{
    GrabbedCoins = 1,
    FoundPortals = 2,
    FinishedMinigames = 3,
};

} // namespace Gribo
