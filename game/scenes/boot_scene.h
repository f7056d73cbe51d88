// The "Boot" scene, the program's first: the boot screen (title, the accelerometer and gyroscope
// lines, the face shown when one is missing, the play button), the cover that fades it in and out,
// the loading overlay with the Loader, and the device's back key. It stays loaded for the whole run.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace Gribo {

inline constexpr const char* kBootSceneName = "Boot";

void RegisterBootScene(engine::SceneRegistry& registry);

} // namespace Gribo
