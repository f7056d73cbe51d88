#include "game/devices/canon/canon_looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/scenes/ui_kit.h"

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

engine::SceneObject& Group(engine::Transform& parent, const char* name, const Vector3& position)
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

} // namespace

CanonLook MakeCanonLook(engine::Transform& parent)
{
    CanonLook look;
    const auto wood = engine::MakeLitMaterial("CanonWood", Color(0.55f, 0.36f, 0.2f, 1.0f), 0.3f);
    const auto iron = engine::MakeLitMaterial("CanonIron", Color(0.2f, 0.22f, 0.3f, 1.0f), 0.8f, 0.8f);
    const auto gold = engine::MakeLitMaterial("CanonGold", palette::kAccent, 0.9f, 0.8f);
    engine::SceneObject& body = Group(parent, "Body", Vector3(0.0f));
    engine::Transform& b = body.GetTransform();
    Part(b, "Carriage", engine::MakeBevelledBox(Vector3(0.5f, 0.22f, 0.6f), 0.04f, 1), wood,
         Vector3(0.0f, 0.2f, 0.0f));
    for (int side = -1; side <= 1; side += 2)
    {
        auto& wheel = Part(b, "Wheel", engine::MakeCylinder(0.18f, 0.06f, 20), wood,
                           Vector3(0.29f * side, 0.18f, 0.0f));
        wheel.GetTransform().SetLocalRotation(engine::AngleAxis(90.0f, Vector3(0, 0, 1)));
        auto& hub =
            Part(b, "Hub", engine::MakeTorus(0.16f, 0.02f, 20, 6), gold, Vector3(0.32f * side, 0.18f, 0.0f));
        hub.GetTransform().SetLocalRotation(engine::AngleAxis(90.0f, Vector3(0, 0, 1)));
    }
    engine::SceneObject& barrel = Group(b, "Barrel", Vector3(0.0f, 0.42f, 0.0f));
    engine::Transform& r = barrel.GetTransform();
    // The tube lies along the barrel's forward axis.
    auto& tube = Part(r, "Tube", engine::MakeCylinder(0.13f, 0.7f, 24), iron, Vector3(0.0f, 0.0f, 0.2f));
    tube.GetTransform().SetLocalRotation(engine::AngleAxis(90.0f, Vector3(1, 0, 0)));
    auto& muzzle =
        Part(r, "Muzzle", engine::MakeTorus(0.13f, 0.035f, 24, 8), gold, Vector3(0.0f, 0.0f, 0.55f));
    muzzle.GetTransform().SetLocalRotation(engine::AngleAxis(90.0f, Vector3(1, 0, 0)));
    Part(r, "Breech", engine::MakeSphere(0.14f, 16, 10), iron, Vector3(0.0f, 0.0f, -0.15f));
    look.m_firePoint = &Group(r, "FirePoint", Vector3(0.0f, 0.0f, 0.62f));
    engine::SceneObject& wick = Group(b, "Wick", Vector3(0.0f, kWickStartHeight, -0.18f));
    Part(wick.GetTransform(), "Cord", engine::MakeCylinder(0.015f, 0.18f, 6),
         engine::MakeLitMaterial("Cord", palette::kTextDim, 0.2f), Vector3(0.0f, -0.09f, 0.0f));
    auto& sparks = wick.AddComponent<engine::ParticleSystem>();
    sparks.m_main.m_loop = true;
    sparks.m_main.m_playOnAwake = false;
    sparks.m_main.m_duration = 1.0f;
    sparks.m_main.m_startLifetime = engine::MinMaxFloat(0.2f, 0.4f);
    sparks.m_main.m_startSpeed = engine::MinMaxFloat(0.3f, 0.8f);
    sparks.m_main.m_startSize = engine::MinMaxFloat(0.03f, 0.06f);
    sparks.m_main.m_startColor = engine::MinMaxColor(palette::kAccent, Color(1.0f, 0.45f, 0.15f, 1.0f));
    sparks.m_main.m_maxParticles = 40;
    sparks.m_emission.m_rateOverTime = 40.0f;
    sparks.m_castShadows = false;
    look.m_body = &body;
    look.m_barrel = &barrel;
    look.m_wick = &wick;
    look.m_fuseSparks = &sparks;
    return look;
}

void MakeCourtFence(engine::Transform& parent, const engine::Vector2& size)
{
    const auto rail = engine::MakeLitMaterial("CourtFence", palette::kPink, 0.6f);
    constexpr float kHeight = 2.0f;
    constexpr float kThickness = 0.12f;
    const struct
    {
        Vector3 centre;
        Vector3 extent;
    } sides[] = {
        {Vector3(0.0f, kHeight / 2, size.y / 2), Vector3(size.x, kHeight, kThickness)},
        {Vector3(0.0f, kHeight / 2, -size.y / 2), Vector3(size.x, kHeight, kThickness)},
        {Vector3(size.x / 2, kHeight / 2, 0.0f), Vector3(kThickness, kHeight, size.y)},
        {Vector3(-size.x / 2, kHeight / 2, 0.0f), Vector3(kThickness, kHeight, size.y)},
    };
    for (const auto& side : sides)
    {
        // Low rails show the court from above; the collider stands up to the glass.
        auto& wall = Part(parent, "Side", engine::MakeBox(Vector3(side.extent.x, 0.3f, side.extent.z)), rail,
                          Vector3(side.centre.x, 0.15f, side.centre.z));
        auto& box = wall.template AddComponent<engine::BoxCollider>();
        box.SetCenter(Vector3(0.0f, side.centre.y - 0.15f, 0.0f));
        box.SetSize(side.extent);
    }
}

} // namespace Gribo::prefabs
