// Pausing the level in play as its own pause button does, for when the window loses focus. A level
// is in play once its pause button has come in, while its buttons take presses and time runs, and
// until a victory or a game over: during its start, over an open panel and at its end nothing
// happens. Other scenes never pause.
#pragma once

namespace engine {
class Engine;
}

namespace Gribo {

/// True when a level was in play and its pause button has been pressed.
bool PauseLevelInPlay(engine::Engine& engine);

} // namespace Gribo
