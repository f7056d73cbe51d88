// The looks of the drone family, from the models of tools/models/drones.py: the drone (body, rotor,
// clamps), its stations, the paint bomb and its depot, the splatters, the flowers and the push
// button, tinted with their paint or action colour. Each returns the parts the behaviours move or
// switch.
#pragma once

#include "engine/math/math_types.h"
#include "engine/render/material.h"

namespace engine {
class MeshRenderer;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::prefabs {

struct DroneLook
{
    /// Moved by the drone's controller ("Body").
    engine::SceneObject* m_body = nullptr;
    engine::SceneObject* m_helix = nullptr;
    /// Carries the clamps' controller; its children are "ClampLeft" and "ClampRight".
    engine::SceneObject* m_clamps = nullptr;
    /// Where a carried bomb hangs.
    engine::SceneObject* m_grabPoint = nullptr;
};
DroneLook MakeDroneLook(engine::Transform& parent);

/// A faint ring on the ground under a station and a small beacon at the station's height.
void MakeStationLook(engine::Transform& parent, float heightAboveGround);

/// The bomb's "Shape", moved by its controller.
engine::SceneObject& MakeBombLook(engine::Transform& parent, const engine::Color& paint);
/// The crate under a bomb's pick-up point.
void MakeBombDepotLook(engine::Transform& parent, const engine::Color& paint);

engine::Color SplatterColor(int index);
void MakeSplatterLook(engine::Transform& parent, const engine::Color& paint);
engine::SceneObject& MakeFlowerLook(engine::Transform& parent, const engine::Color& petals);

struct PushButtonLook
{
    engine::SceneObject* m_head = nullptr;
    engine::MeshRenderer* m_headRenderer = nullptr;
};
/// The head's material: the Trigger's blue while it can be pressed, grey while locked.
engine::MaterialPtr PushButtonMaterial(bool open);
PushButtonLook MakePushButtonLook(engine::Transform& parent, const engine::Color& actionColor);

} // namespace Gribo::prefabs
