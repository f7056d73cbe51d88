// The settings screen's pages of controls, keys and display, built into the screen's card with the
// same look as its volume pages.
#pragma once

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

engine::SceneObject& MakeControlsPage(engine::Transform& card);
engine::SceneObject& MakeKeysPage(engine::Transform& card);
engine::SceneObject& MakeDisplayPage(engine::Transform& card);

} // namespace Gribo
