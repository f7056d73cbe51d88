#include "game/devices/switches/switches_looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/scenes/ui_kit.h"

namespace Gribo::devices {
namespace {

using engine::Color;
using engine::Vector3;
namespace palette = ui::palette;

engine::MeshRenderer& Part(engine::Transform& parent, const char* name, engine::MeshPtr mesh,
                           engine::MaterialPtr material, const Vector3& position)
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

} // namespace

SwitchLook MakeSwitchLook(engine::Transform& parent)
{
    SwitchLook look;
    const auto frame = engine::MakeLitMaterial("SwitchFrame", Color(0.22f, 0.25f, 0.40f, 1.0f), 0.5f, 0.3f);
    Part(parent, "Ring", engine::MakeTorus(0.36f, 0.06f, 32, 8), frame, Vector3(0.0f, 0.02f, 0.0f));
    Part(parent, "Well", engine::MakeCylinder(0.32f, 0.02f, 32),
         engine::MakeLitMaterial("SwitchWell", palette::kOutline, 0.2f), Vector3(0.0f, 0.005f, 0.0f));
    engine::SceneObject& head = parent.GetObject().GetScene().CreateObject("Head", &parent);
    look.m_head = &head;
    Part(head.GetTransform(), "Stem", engine::MakeCylinder(0.22f, 0.2f, 24), frame,
         Vector3(0.0f, 0.1f, 0.0f));
    look.m_materialOn = engine::MakeLitMaterial("SwitchOn", palette::kGo, 0.8f);
    look.m_materialOff = engine::MakeLitMaterial("SwitchOff", palette::kDanger, 0.6f);
    look.m_cap = &Part(head.GetTransform(), "Cap", engine::MakeSphere(0.2f, 24, 12), look.m_materialOn,
                       Vector3(0.0f, 0.2f, 0.0f));
    look.m_cap->GetObject().GetTransform().SetLocalScale(Vector3(1.0f, 0.45f, 1.0f));
    return look;
}

engine::SceneObject& MakeGateLook(engine::Transform& parent, const Vector3& size)
{
    const auto material = engine::MakeLitMaterial("Gate", Color(0.36f, 0.42f, 0.70f, 1.0f), 0.6f, 0.2f);
    engine::MeshRenderer& block = Part(parent, "Block", engine::MakeBevelledBox(size, 0.06f), material,
                                       Vector3(0.0f, size.y * 0.5f, 0.0f));
    const auto stripe = engine::MakeLitMaterial("GateStripe", palette::kAccent, 0.6f);
    Part(block.GetObject().GetTransform(), "Stripe",
         engine::MakeBox(Vector3(size.x + 0.02f, 0.08f, size.z + 0.02f)), stripe,
         Vector3(0.0f, size.y * 0.5f - 0.12f, 0.0f));
    return block.GetObject();
}

} // namespace Gribo::devices
