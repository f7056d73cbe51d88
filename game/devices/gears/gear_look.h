// The gear bumper's and its cage's looks (tools/models/gears.py): a toothed brass gear on a low hub,
// an arm with a red pad in front of it (the push side), and a cage of dark bars.
#pragma once

#include "engine/render/material.h"

namespace engine {
class MeshRenderer;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::gears {

struct GearLook
{
    /// The gear, bobbing and turning; its colliders go on it.
    engine::SceneObject* m_body = nullptr;
    /// Moved by the arm's clips (path "Arm" under the machine's root).
    engine::SceneObject* m_arm = nullptr;
    /// Holds the pad on the arm (its collider goes on it); the pad's renderer takes the broken
    /// material.
    engine::SceneObject* m_pad = nullptr;
    engine::MeshRenderer* m_padRenderer = nullptr;
    engine::MaterialPtr m_brokenMaterial;
};
GearLook MakeGearLook(engine::Transform& root);

/// Bars around a rectangle of width x depth, height high (the bar model's), baked into one mesh.
void MakeCageLook(engine::Transform& root, float width, float depth, float height);

} // namespace Gribo::gears
