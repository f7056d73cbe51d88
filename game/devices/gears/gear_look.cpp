#include "game/devices/gears/gear_look.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/scenes/ui_kit.h"

#include <algorithm>
#include <cmath>

namespace Gribo::gears {
namespace {

using engine::Color;
using engine::Vector3;

engine::SceneObject& Part(engine::Transform& parent, const char* name, engine::MeshPtr mesh,
                          engine::MaterialPtr material, const Vector3& position)
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return object;
}

} // namespace

GearLook MakeGearLook(engine::Transform& root)
{
    engine::Scene& scene = root.GetObject().GetScene();
    const auto brass = engine::MakeLitMaterial("GearBrass", ui::palette::kAccent, 0.7f, 0.6f);
    const auto steel = engine::MakeLitMaterial("GearSteel", Color(0.55f, 0.58f, 0.66f, 1.0f), 0.6f, 0.5f);
    const auto pad = engine::MakeLitMaterial("GearPad", ui::palette::kDanger, 0.5f);

    GearLook look;
    look.m_brokenMaterial = engine::MakeLitMaterial("GearPadBroken", Color(0.22f, 0.22f, 0.26f, 1.0f), 0.2f);
    Part(root, "Hub", engine::MakeCylinder(0.2f, 0.3f, 20), steel, Vector3(0.0f, 0.15f, 0.0f));
    engine::SceneObject& body = scene.CreateObject("Body", &root);
    look.m_body = &body;
    Part(body.GetTransform(), "Gear", engine::MakeGear(10, 0.36f, 0.46f, 0.22f), brass,
         Vector3(0.0f, 0.3f, 0.0f));
    Part(body.GetTransform(), "Spoke", engine::MakeBox(Vector3(0.6f, 0.06f, 0.1f)), steel,
         Vector3(0.0f, 0.43f, 0.0f));

    engine::SceneObject& arm = scene.CreateObject("Arm", &root);
    look.m_arm = &arm;
    Part(arm.GetTransform(), "Rod", engine::MakeBox(Vector3(0.08f, 0.08f, 0.3f)), steel,
         Vector3(0.0f, 0.2f, 0.5f));
    engine::SceneObject& padObject =
        Part(arm.GetTransform(), "Pad", engine::MakeBevelledBox(Vector3(0.7f, 0.34f, 0.14f), 0.04f), pad,
             Vector3(0.0f, 0.2f, 0.68f));
    look.m_pad = &padObject;
    look.m_padRenderer = padObject.GetComponent<engine::MeshRenderer>();
    return look;
}

void MakeCageLook(engine::Transform& root, float width, float depth, float height)
{
    const auto bars = engine::MakeLitMaterial("CageBars", Color(0.16f, 0.18f, 0.3f, 1.0f), 0.6f, 0.7f);
    const auto bar = engine::MakeCylinder(0.04f, height, 8);
    const int across = std::max(2, static_cast<int>(std::round(width / 0.3f)));
    const int along = std::max(2, static_cast<int>(std::round(depth / 0.3f)));
    for (int i = 0; i <= across; ++i)
    {
        const float x = -width * 0.5f + width * static_cast<float>(i) / static_cast<float>(across);
        Part(root, "Bar", bar, bars, Vector3(x, height * 0.5f, -depth * 0.5f));
        Part(root, "Bar", bar, bars, Vector3(x, height * 0.5f, depth * 0.5f));
    }
    for (int i = 1; i < along; ++i)
    {
        const float z = -depth * 0.5f + depth * static_cast<float>(i) / static_cast<float>(along);
        Part(root, "Bar", bar, bars, Vector3(-width * 0.5f, height * 0.5f, z));
        Part(root, "Bar", bar, bars, Vector3(width * 0.5f, height * 0.5f, z));
    }
    // A rim, so what the cage holds shows from above.
    Part(root, "Rim", engine::MakeBox(Vector3(width, 0.06f, 0.08f)), bars,
         Vector3(0.0f, height, -depth * 0.5f));
    Part(root, "Rim", engine::MakeBox(Vector3(width, 0.06f, 0.08f)), bars,
         Vector3(0.0f, height, depth * 0.5f));
    Part(root, "Rim", engine::MakeBox(Vector3(0.08f, 0.06f, depth)), bars,
         Vector3(-width * 0.5f, height, 0.0f));
    Part(root, "Rim", engine::MakeBox(Vector3(0.08f, 0.06f, depth)), bars,
         Vector3(width * 0.5f, height, 0.0f));
}

} // namespace Gribo::gears
