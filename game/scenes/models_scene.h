// "Models": the model viewer (gribo --scene Models). Every model of the library stands on a grid,
// turning, with its name, under the game's sun and sky; see ModelsViewer for the close-ups.
#pragma once

namespace engine {
class Scene;
class SceneRegistry;
} // namespace engine

namespace Gribo {

inline constexpr const char* kModelsSceneName = "Models";

void BuildModelsScene(engine::Scene& scene);
void RegisterModelsScene(engine::SceneRegistry& registry);

} // namespace Gribo
