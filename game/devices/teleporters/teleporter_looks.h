// The look of a teleporter, the "teleporter" model (a pad, its rim and the core that lights up once
// teleporters work in the game), and its arrival point.
#pragma once

#include "engine/render/material.h"

namespace engine {
class MeshRenderer;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::devices {

/// Height of the arrival point: the ball of radius 0.25 resting on the pad.
inline constexpr float kArrivalHeight = 0.3f;

struct TeleporterLook
{
    /// The core's renderer (nullptr when the model is missing); its first material lights up.
    engine::MeshRenderer* m_renderer = nullptr;
    engine::MaterialPtr m_materialOk;
    engine::SceneObject* m_arrival = nullptr;
};
TeleporterLook MakeTeleporterLook(engine::Transform& parent);

} // namespace Gribo::devices
