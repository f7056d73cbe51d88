// Whether a character-gated device is usable by the current character, and a switch's position.
#pragma once

#include <cstdint>

namespace Gribo {

enum class TriggerState : int32_t
{
    Open = 0,
    Close = 1,
};

enum class TriggerActivity : int32_t
{
    On = 0,
    Off = 1,
};

} // namespace Gribo
