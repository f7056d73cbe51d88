#include "game/devices/drones/drone_looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/scenes/ui_kit.h"

#include <array>

namespace Gribo::prefabs {
namespace {

using engine::Color;
using engine::Vector3;
namespace palette = ui::palette;

engine::SceneObject& Part(engine::Transform& parent, const char* name, engine::MeshPtr mesh,
                          engine::MaterialPtr material, const Vector3& position = Vector3(0.0f))
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return object;
}

engine::SceneObject& Group(engine::Transform& parent, const char* name,
                           const Vector3& position = Vector3(0.0f))
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

const Color kSteel(0.62f, 0.66f, 0.74f, 1.0f);
const Color kDark(0.16f, 0.18f, 0.28f, 1.0f);

} // namespace

DroneLook MakeDroneLook(engine::Transform& parent)
{
    DroneLook look;
    engine::SceneObject& body = Group(parent, "Body");
    engine::Transform& b = body.GetTransform();
    const auto shell = engine::MakeLitMaterial("DroneShell", palette::kBlue, 0.8f, 0.2f);
    const auto steel = engine::MakeLitMaterial("DroneSteel", kSteel, 0.7f, 0.7f);
    const auto dark = engine::MakeLitMaterial("DroneDark", kDark, 0.5f);
    Part(b, "Hull", engine::MakeBevelledBox(Vector3(0.42f, 0.14f, 0.42f), 0.05f, 2), shell,
         Vector3(0.0f, 0.0f, 0.0f));
    // A bright nose, so its heading reads from above.
    Part(b, "Nose", engine::MakeSphere(0.06f, 12, 8),
         engine::MakeUnlitMaterial("DroneNose", palette::kAccent), Vector3(0.0f, 0.03f, 0.2f));
    for (int i = 0; i < 4; ++i)
    {
        const Vector3 corner =
            engine::AngleAxis(45.0f + 90.0f * i, Vector3(0, 1, 0)) * Vector3(0.0f, 0.0f, 0.34f);
        auto& arm = Part(b, "Arm", engine::MakeBox(Vector3(0.05f, 0.04f, 0.3f)), steel, corner * 0.5f);
        arm.GetTransform().SetLocalRotation(engine::AngleAxis(45.0f + 90.0f * i, Vector3(0, 1, 0)));
        Part(b, "Guard", engine::MakeTorus(0.11f, 0.015f, 20, 6), dark, corner + Vector3(0.0f, 0.04f, 0.0f));
    }
    engine::SceneObject& helix = Group(b, "Helix", Vector3(0.0f, 0.11f, 0.0f));
    Part(helix.GetTransform(), "Hub", engine::MakeCylinder(0.04f, 0.05f, 12), steel);
    for (int i = 0; i < 2; ++i)
    {
        auto& blade = Part(helix.GetTransform(), "Blade", engine::MakeBox(Vector3(0.56f, 0.012f, 0.06f)),
                           engine::MakeLitMaterial("DroneBlade", palette::kText, 0.6f));
        blade.GetTransform().SetLocalRotation(engine::AngleAxis(90.0f * i, Vector3(0, 1, 0)));
    }
    engine::SceneObject& clamps = Group(b, "Clamps", Vector3(0.0f, -0.08f, 0.0f));
    for (int side = -1; side <= 1; side += 2)
    {
        engine::SceneObject& clamp = Group(clamps.GetTransform(), side < 0 ? "ClampLeft" : "ClampRight",
                                           Vector3(0.06f * side, 0.0f, 0.0f));
        Part(clamp.GetTransform(), "Jaw", engine::MakeBox(Vector3(0.03f, 0.16f, 0.1f)), steel,
             Vector3(0.0f, -0.08f, 0.0f));
    }
    look.m_grabPoint = &Group(clamps.GetTransform(), "GrabPoint", Vector3(0.0f, -0.2f, 0.0f));
    look.m_body = &body;
    look.m_helix = &helix;
    look.m_clamps = &clamps;
    return look;
}

void MakeStationLook(engine::Transform& parent, float heightAboveGround)
{
    const auto faint = engine::MakeUnlitMaterial("StationMark", Color(0.55f, 0.75f, 1.0f, 0.45f));
    Part(parent, "Ring", engine::MakeTorus(0.28f, 0.02f, 28, 6), faint,
         Vector3(0.0f, 0.02f - heightAboveGround, 0.0f));
    Part(parent, "Beacon", engine::MakeSphere(0.04f, 10, 6), faint, Vector3(0.0f, 0.25f, 0.0f));
}

engine::SceneObject& MakeBombLook(engine::Transform& parent, const Color& paint)
{
    engine::SceneObject& shape = Group(parent, "Shape");
    engine::Transform& s = shape.GetTransform();
    Part(s, "Can", engine::MakeCylinder(0.13f, 0.22f, 20),
         engine::MakeLitMaterial("BombCan", kSteel, 0.8f, 0.6f));
    Part(s, "Paint", engine::MakeCylinder(0.135f, 0.1f, 20),
         engine::MakeLitMaterial("BombPaint", paint, 0.7f));
    Part(s, "Lid", engine::MakeTorus(0.11f, 0.02f, 20, 6), engine::MakeLitMaterial("BombLid", kDark, 0.5f),
         Vector3(0.0f, 0.11f, 0.0f));
    return shape;
}

void MakeBombDepotLook(engine::Transform& parent, const Color& paint)
{
    Part(parent, "Crate", engine::MakeBevelledBox(Vector3(0.7f, 0.08f, 0.7f), 0.03f, 1),
         engine::MakeLitMaterial("DepotCrate", Color(0.55f, 0.4f, 0.26f, 1.0f), 0.3f),
         Vector3(0.0f, 0.04f, 0.0f));
    Part(parent, "Mark", engine::MakeCylinder(0.2f, 0.02f, 24),
         engine::MakeUnlitMaterial("DepotPaint", paint), Vector3(0.0f, 0.09f, 0.0f));
}

Color SplatterColor(int index)
{
    static constexpr std::array<Color, 4> kPaints = {palette::kPink, palette::kGo, palette::kAccent,
                                                     palette::kBlue};
    return kPaints[static_cast<size_t>(index) % kPaints.size()];
}

void MakeSplatterLook(engine::Transform& parent, const Color& paint)
{
    const auto material = engine::MakeLitMaterial("Splatter", paint, 0.9f);
    Part(parent, "Blot", engine::MakeCylinder(0.55f, 0.02f, 28), material, Vector3(0.0f, 0.011f, 0.0f));
    static constexpr std::array<float, 6> kSizes = {0.22f, 0.16f, 0.28f, 0.12f, 0.2f, 0.1f};
    for (size_t i = 0; i < kSizes.size(); ++i)
    {
        const Vector3 at = engine::AngleAxis(61.0f * static_cast<float>(i), Vector3(0, 1, 0)) *
                           Vector3(0.0f, 0.012f, 0.55f + kSizes[i] * 0.8f);
        Part(parent, "Drop", engine::MakeCylinder(kSizes[i], 0.02f, 16), material, at);
    }
}

engine::SceneObject& MakeFlowerLook(engine::Transform& parent, const Color& petals)
{
    engine::SceneObject& flower = Group(parent, "Flower");
    engine::Transform& f = flower.GetTransform();
    Part(f, "Stem", engine::MakeCylinder(0.025f, 0.3f, 8),
         engine::MakeLitMaterial("Stem", palette::kGo, 0.4f), Vector3(0.0f, 0.15f, 0.0f));
    const auto petal = engine::MakeLitMaterial("Petal", petals, 0.6f);
    for (int i = 0; i < 5; ++i)
    {
        const Vector3 at = engine::AngleAxis(72.0f * i, Vector3(0, 1, 0)) * Vector3(0.0f, 0.3f, 0.09f);
        auto& p = Part(f, "Petal", engine::MakeSphere(0.07f, 10, 6), petal, at);
        p.GetTransform().SetLocalScale(Vector3(1.0f, 0.4f, 1.3f));
    }
    Part(f, "Heart", engine::MakeSphere(0.05f, 10, 6),
         engine::MakeLitMaterial("Heart", palette::kAccent, 0.6f), Vector3(0.0f, 0.31f, 0.0f));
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
    Part(parent, "Rim", engine::MakeTorus(0.36f, 0.04f, 32, 8),
         engine::MakeLitMaterial("ButtonRim", kDark, 0.5f), Vector3(0.0f, 0.01f, 0.0f));
    Part(parent, "Action", engine::MakeTorus(0.43f, 0.025f, 32, 6),
         engine::MakeUnlitMaterial("ButtonAction", actionColor), Vector3(0.0f, 0.01f, 0.0f));
    engine::SceneObject& head = Group(parent, "Head");
    engine::SceneObject& cap = Part(head.GetTransform(), "Cap", engine::MakeCylinder(0.3f, 0.04f, 32),
                                    PushButtonMaterial(false), Vector3(0.0f, 0.01f, 0.0f));
    look.m_head = &head;
    look.m_headRenderer = cap.GetComponent<engine::MeshRenderer>();
    return look;
}

} // namespace Gribo::prefabs
