// PlayerState: the character the player plays. Writing p_state raises m_onStateChange with the new
// state; m_onGetState answers the current state while the level's PlayerState is enabled.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

#include <cstdint>

namespace Gribo {

class PlayerState final : public engine::Behaviour
{
public:
    enum class State : int32_t
    {
        Tutorial = 0,
        Harvester = 1,
        Hammer = 2,
        Trigger = 3,
        Super = 4,
    };

    /// Raised with the new state, after the new graphics are active on the player.
    static engine::Event<void(State)> m_onStateChange;
    /// Answers the current state; has an answer only while a PlayerState is enabled.
    static engine::Event<State()> m_onGetState;
};

} // namespace Gribo
