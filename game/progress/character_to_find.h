// The character a level lets the player find, or requires before it can be started.
#pragma once

#include <cstdint>

namespace Gribo {

enum class CharacterToFind : std::int32_t
{
    None = 0,
    Tutorial = 1,
    Harvester = 2,
    Hammer = 3,
    Trigger = 4,
    Super = 5,
};

} // namespace Gribo
