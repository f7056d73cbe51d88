/*
 * Assembles the visible parts of the drone objects from named models. Group creates the empty
 * nodes that animation and behaviours move, and TakeNode hands chosen pieces of a model to those
 * nodes, which is why the groups are made first. TintNode colours one named part with the paint or
 * action colour. The group names matter to the builders, whose link functions look parts up by
 * them.
 */
#include "game/devices/drones/drone_looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "game/devices/model_look.h"
#include "game/scenes/ui_kit.h"

#include <array>

namespace Gribo::prefabs {
namespace {

using engine::Color;
using engine::Vector3;
namespace palette = ui::palette;

engine::SceneObject& Group(engine::Transform& parent, const char* name,
                           const Vector3& position = Vector3(0.0f))
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

} // namespace

// Everything hangs below Body, so moving it carries rotor and clamps along. The grab point sits
// below the clamps: -0.08 and -0.2 put it 0.28 under the body's origin, which is 0.02 above the
// floor for a level drone whose root is 0.3 up.
DroneLook MakeDroneLook(engine::Transform& parent)
{
    DroneLook look;
    engine::SceneObject& body = Group(parent, "Body");
    engine::Transform& b = body.GetTransform();
    engine::SceneObject& helix = Group(b, "Helix", Vector3(0.0f, 0.11f, 0.0f));
    engine::SceneObject& clamps = Group(b, "Clamps", Vector3(0.0f, -0.08f, 0.0f));
    engine::SceneObject& left = Group(clamps.GetTransform(), "ClampLeft", Vector3(-0.06f, 0.0f, 0.0f));
    engine::SceneObject& right = Group(clamps.GetTransform(), "ClampRight", Vector3(0.06f, 0.0f, 0.0f));
    look.m_grabPoint = &Group(clamps.GetTransform(), "GrabPoint", Vector3(0.0f, -0.2f, 0.0f));
    const devices::ModelLook model = devices::AddModel(b, "drone");
    devices::TakeNode(model, "Rotor", helix.GetTransform());
    devices::TakeNode(model, "JawLeft", left.GetTransform());
    devices::TakeNode(model, "JawRight", right.GetTransform());
    look.m_body = &body;
    look.m_helix = &helix;
    look.m_clamps = &clamps;
    return look;
}

void MakeStationLook(engine::Transform& parent, float heightAboveGround)
{
    // The model stands on the ground; its beacon is put back at the station's height.
    const devices::ModelLook marks =
        devices::AddModel(parent, "drone_station", Vector3(1.0f), Vector3(0.0f, -heightAboveGround, 0.0f));
    if (engine::SceneObject* beacon = marks.Find("Beacon"))
    {
        beacon->GetTransform().SetLocalPosition(Vector3(0.0f, 0.25f, 0.0f));
    }
}

// The extra Shape node keeps two movements apart: DroneBomb moves the parent during the fall,
// while the animation can move the shape within it.
engine::SceneObject& MakeBombLook(engine::Transform& parent, const Color& paint)
{
    engine::SceneObject& shape = Group(parent, "Shape");
    devices::TintNode(devices::AddModel(shape.GetTransform(), "paint_bomb"), "Can", "Accent", paint);
    return shape;
}

void MakeBombDepotLook(engine::Transform& parent, const Color& paint)
{
    devices::TintNode(devices::AddModel(parent, "bomb_depot"), "Crate", "Accent", paint);
}

// Ids beyond the palette wrap around, so 5 and 9 both take entry 1. A negative index also stays in
// range: converted to the unsigned type, -1 gives entry 3.
Color SplatterColor(int index)
{
    static constexpr std::array<Color, 4> kPaints = {palette::kPink, palette::kGo, palette::kAccent,
                                                     palette::kBlue};
    return kPaints[static_cast<size_t>(index) % kPaints.size()];
}

void MakeSplatterLook(engine::Transform& parent, const Color& paint)
{
    devices::TintNode(devices::AddModel(parent, "splatter"), "Blot", "Accent", paint);
}

// The model is wrapped in its own node so that the caller can detach, place and hide the flower as
// one object.
engine::SceneObject& MakeFlowerLook(engine::Transform& parent, const Color& petals)
{
    engine::SceneObject& flower = Group(parent, "Flower");
    devices::TintNode(devices::AddModel(flower.GetTransform(), "flower"), "Stem", "Accent", petals);
    return flower;
}

engine::MaterialPtr PushButtonMaterial(bool open)
{
    return open ? engine::MakeLitMaterial("ButtonOpen", palette::kBlue, 0.8f, 0.1f)
                : engine::MakeLitMaterial("ButtonClose", Color(0.42f, 0.44f, 0.5f, 1.0f), 0.4f);
}

PushButtonLook MakePushButtonLook(engine::Transform& parent, const Color& actionColor)
{
    PushButtonLook look;
    engine::SceneObject& head = Group(parent, "Head");
    const devices::ModelLook model = devices::AddModel(parent, "push_button");
    devices::TintNode(model, "Rim", "Accent", actionColor);
    look.m_head = &head;
    // The cap moves under the head, where LinkPushButton looks for it. If no renderer is found,
    // the pointer stays null and the starting material is skipped.
    look.m_headRenderer = devices::RendererOf(devices::TakeNode(model, "Cap", head.GetTransform()));
    if (look.m_headRenderer != nullptr)
    {
        look.m_headRenderer->SetSharedMaterial(PushButtonMaterial(false));
    }
    return look;
}

} // namespace Gribo::prefabs
