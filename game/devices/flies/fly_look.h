// The fly's look (the "fly" model): a dark striped body with big red eyes and two pale wings that
// flap, and its broken version ("fly_broken", the same parts loose) that a smash throws about.
#pragma once

#include <vector>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::flies {

struct FlyLook
{
    /// Drifts about its rest pose (FlyHovering).
    engine::SceneObject* m_hover = nullptr;
    engine::SceneObject* m_graphics = nullptr;
    engine::SceneObject* m_wingLeft = nullptr;
    engine::SceneObject* m_wingRight = nullptr;
};
FlyLook MakeFlyLook(engine::Transform& root);

struct BrokenFlyLook
{
    engine::SceneObject* m_root = nullptr;
    /// Each loose part, to get a body of its own.
    std::vector<engine::SceneObject*> m_parts;
    engine::SceneObject* m_wingLeft = nullptr;
    engine::SceneObject* m_wingRight = nullptr;
};
BrokenFlyLook MakeBrokenFlyLook(engine::Transform& root);

} // namespace Gribo::flies
