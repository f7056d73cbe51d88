// The game's one entry point for the program: registers every scene builder and every method
// that delayed calls and animation events reach by name.
#pragma once

namespace engine {
class Engine;
}

namespace Gribo {

void RegisterGame(engine::Engine& engine);

} // namespace Gribo
