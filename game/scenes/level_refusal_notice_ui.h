// The main UI's notice of a level that cannot be played: a hidden panel with a message at the foot
// of the canvas, shown for a few seconds by its LevelRefusalNotice.
#pragma once

namespace engine {
class SceneObject;
} // namespace engine

namespace Gribo {

/// The panel and its text on the main UI's canvas, and the canvas's LevelRefusalNotice.
void AddLevelRefusalNotice(engine::SceneObject& mainUICanvas);

} // namespace Gribo
