// The looks of the switches' family, from the "switch" and "gate" models: the switch (a ring on
// the floor and a head that rises out of it, whose cap shows the position) and the gate (a block of
// wall that switches and areas show and hide).
#pragma once

#include "engine/math/math_types.h"
#include "engine/render/material.h"

namespace engine {
class MeshRenderer;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::devices {

struct SwitchLook
{
    /// Animated by the switch controller (path "Head").
    engine::SceneObject* m_head = nullptr;
    /// The cap that shows the position (nullptr when the model is missing).
    engine::MeshRenderer* m_cap = nullptr;
    engine::MaterialPtr m_materialOn;
    engine::MaterialPtr m_materialOff;
};
SwitchLook MakeSwitchLook(engine::Transform& parent);

/// A block of sizeX x height x sizeZ standing on the floor at the parent's origin.
void MakeGateLook(engine::Transform& parent, const engine::Vector3& size);

} // namespace Gribo::devices
