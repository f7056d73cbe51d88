// The animation parameter and state identifiers the game's code uses. Each value is the CRC-32 of
// its name, computed at compile time, so it equals what the animators compute from the names in
// their controllers; animation events pass these numbers as their integer argument.
#pragma once

#include "engine/anim/string_hash.h"

#include <cstdint>

namespace Gribo {

class AnimatorID
{
public:
    enum class parameter : int32_t
    {
        Coming = engine::StringToHash("Coming"),
        ComingChallengeDone = engine::StringToHash("ComingChallengeDone"),
        GainPoint = engine::StringToHash("GainPoint"),
        ChallengeDone = engine::StringToHash("ChallengeDone"),
        Leaving = engine::StringToHash("Leaving"),
        Idle = engine::StringToHash("Idle"),
        Active = engine::StringToHash("Active"),
        Next = engine::StringToHash("Next"),
        ComingDiscover = engine::StringToHash("ComingDiscover"),
    };

    static constexpr int32_t Id(parameter value) { return static_cast<int32_t>(value); }
};

static_assert(AnimatorID::Id(AnimatorID::parameter::Leaving) == -1017725606);

} // namespace Gribo
