// "Sandbox": the player's ball with its behaviours on a floor of 10 x 16 bricks inside four walls
// and a glass ceiling, with a few loose crates. Tilting the phone (or the arrow keys, a gamepad or
// the mouse, see docs/controls.md) rolls the ball; a push of the phone hops it. For trying the
// physics and the controls without a level.
#pragma once

namespace engine {
class Engine;
class Scene;
} // namespace engine

namespace Gribo {

inline constexpr const char* kSandboxSceneName = "Sandbox";
/// The layer of the floor's bricks ("Bricks"), which the hop's ground ray looks for.
inline constexpr int kSandboxBricksLayer = 8;

void BuildSandbox(engine::Scene& scene);
void RegisterSandboxScene(engine::Engine& engine);

} // namespace Gribo
