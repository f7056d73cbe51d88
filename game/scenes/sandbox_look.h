// The look of the sandbox scene: a camera looking down into the level box (portrait), the sun
// with soft shadows, the sky, and renderers for the objects the sandbox builder made, found by
// name ("Floor" with its "Brick" children, "Walls", "Ceiling", "Crates", "Player" and its
// "Graphics"). Call it after the objects exist; objects that are missing are skipped.
#pragma once

namespace engine {
class Scene;
}

namespace Gribo {

void DressSandbox(engine::Scene& scene);

} // namespace Gribo
