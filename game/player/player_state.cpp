#include "game/player/player_state.h"

namespace Gribo {

engine::Event<void(PlayerState::State)> PlayerState::m_onStateChange;
engine::Event<PlayerState::State()> PlayerState::m_onGetState;

} // namespace Gribo
