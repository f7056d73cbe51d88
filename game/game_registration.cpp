#include "game/game_registration.h"

#include "engine/core/engine.h"

namespace Gribo {

void RegisterGame(engine::Engine&)
{}

} // namespace Gribo
