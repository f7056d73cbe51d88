#include "game/devices/puzzle/puzzle_looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/scenes/ui_kit.h"

#include <array>

namespace Gribo::devices {
namespace {

using engine::Color;
using engine::Vector3;
namespace palette = ui::palette;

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

TileLook MakeTileLook(engine::Transform& parent, int32_t correctAngle)
{
    TileLook look;
    Part(parent, "Pad", engine::MakeBevelledBox(Vector3(0.94f, 0.04f, 0.94f), 0.015f),
         engine::MakeLitMaterial("TilePad", Color(0.20f, 0.23f, 0.38f, 1.0f), 0.4f),
         Vector3(0.0f, -0.015f, 0.0f));
    // Notches on the sides the arrow must point to: Up, Right, Bottom, Left.
    const std::array<Vector3, 4> sides = {Vector3(0.0f, 0.01f, 0.42f), Vector3(0.42f, 0.01f, 0.0f),
                                          Vector3(0.0f, 0.01f, -0.42f), Vector3(-0.42f, 0.01f, 0.0f)};
    const auto notch = engine::MakeLitMaterial("TileNotch", palette::kAccent, 0.7f);
    for (size_t i = 0; i < sides.size(); ++i)
    {
        if ((correctAngle & (1 << i)) != 0)
        {
            const bool alongX = i % 2 == 0;
            Part(parent, "Notch",
                 engine::MakeBox(alongX ? Vector3(0.3f, 0.03f, 0.08f) : Vector3(0.08f, 0.03f, 0.3f)), notch,
                 sides[i]);
        }
    }
    engine::SceneObject& arrow = parent.GetObject().GetScene().CreateObject("Arrow", &parent);
    arrow.GetTransform().SetLocalPosition(Vector3(0.0f, 0.015f, 0.0f));
    look.m_graphics = &arrow;
    const auto light = engine::MakeLitMaterial("TileArrow", palette::kText, 0.6f);
    Part(arrow.GetTransform(), "Shaft", engine::MakeBox(Vector3(0.12f, 0.03f, 0.36f)), light,
         Vector3(0.0f, 0.0f, -0.06f));
    engine::SceneObject& tip = Part(arrow.GetTransform(), "Tip", engine::MakeCone(0.14f, 0.22f, 3), light,
                                    Vector3(0.0f, 0.0f, 0.2f));
    // The cone lies flat and points up the map.
    tip.GetTransform().SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
    tip.GetTransform().SetLocalScale(Vector3(1.0f, 1.0f, 0.25f));
    return look;
}

} // namespace Gribo::devices
