/*
 * Builds the visible parts of the canon minigame and the fence's colliders. Empty objects act as
 * joints, and the parts of a loaded model are hung on them, so that game code can move the joints
 * without knowing the model. MakeCanonLook hands its joints back in a CanonLook, while the other
 * two builders only add objects under the given parent.
 */
#include "game/devices/canon/canon_looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/devices/model_look.h"
#include "game/scenes/ui_kit.h"

namespace Gribo::prefabs {
namespace {

using engine::Vector3;
namespace palette = ui::palette;

// The position is local to the parent, so nested groups add up their offsets.
engine::SceneObject& Group(engine::Transform& parent, const char* name, const Vector3& position)
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

} // namespace

// The barrel and the wick are children of the body, and the fire point is a child of the barrel.
// Turning the body therefore carries everything round, while tilting the barrel moves only the
// tube and the fire point.
CanonLook MakeCanonLook(engine::Transform& parent)
{
    CanonLook look;
    engine::SceneObject& body = Group(parent, "Body", Vector3(0.0f));
    engine::SceneObject& barrel = Group(body.GetTransform(), "Barrel", Vector3(0.0f, 0.42f, 0.0f));
    look.m_firePoint = &Group(barrel.GetTransform(), "FirePoint", Vector3(0.0f, 0.0f, 0.62f));
    engine::SceneObject& wick = Group(body.GetTransform(), "Wick", Vector3(0.0f, kWickStartHeight, -0.18f));
    // The joints must exist before this, as TakeNode hands each named model node to one of them.
    // The names have to match the nodes in the model.
    const devices::ModelLook model = devices::AddModel(parent, "canon");
    devices::TakeNode(model, "Carriage", body.GetTransform());
    devices::TakeNode(model, "Tube", barrel.GetTransform());
    devices::TakeNode(model, "Cord", wick.GetTransform());
    // Placed on the wick itself, so the sparks come down with it.
    auto& sparks = wick.AddComponent<engine::ParticleSystem>();
    sparks.m_main.m_loop = true;
    sparks.m_main.m_playOnAwake = false;
    sparks.m_main.m_duration = 1.0f;
    sparks.m_main.m_startLifetime = engine::MinMaxFloat(0.2f, 0.4f);
    sparks.m_main.m_startSpeed = engine::MinMaxFloat(0.3f, 0.8f);
    sparks.m_main.m_startSize = engine::MinMaxFloat(0.03f, 0.06f);
    sparks.m_main.m_startColor =
        engine::MinMaxColor(palette::kAccent, engine::Color(1.0f, 0.45f, 0.15f, 1.0f));
    sparks.m_main.m_maxParticles = 40;
    // At 40 a second and at most 0.4 seconds of life, about 16 sparks live at once, well under the
    // cap of 40.
    sparks.m_emission.m_rateOverTime = 40.0f;
    sparks.m_castShadows = false;
    look.m_body = &body;
    look.m_barrel = &barrel;
    look.m_wick = &wick;
    look.m_fuseSparks = &sparks;
    return look;
}

void MakeCanonStarterLook(engine::Transform& parent)
{
    devices::AddModel(parent, "canon_starter");
}

// For a size of 6 by 4, two walls 6 long stand at z = 2 and z = -2, and two walls 4 long at x = 3
// and x = -3.
void MakeCourtFence(engine::Transform& parent, const engine::Vector2& size)
{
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
        engine::SceneObject& wall = Group(parent, "Side", Vector3(side.centre.x, 0.15f, side.centre.z));
        auto& box = wall.AddComponent<engine::BoxCollider>();
        // Takes off the wall's own height of 0.15: the local centre is 0.85, which puts the
        // collider at heights 0 to 2 above the parent.
        box.SetCenter(Vector3(0.0f, side.centre.y - 0.15f, 0.0f));
        box.SetSize(side.extent);
        // The rail is a metre along x, standing on its origin: turned for the sides along z.
        engine::SceneObject& rail = Group(wall.GetTransform(), "Rail", Vector3(0.0f, -0.15f, 0.0f));
        const bool alongX = side.extent.x > side.extent.z;
        if (!alongX)
        {
            rail.GetTransform().SetLocalRotation(engine::AngleAxis(90.0f, Vector3(0, 1, 0)));
        }
        // The scale applies along the rail's own x, so the length goes there for turned rails too.
        devices::AddModel(rail.GetTransform(), "court_rail",
                          Vector3(alongX ? side.extent.x : side.extent.z, 1.0f, 1.0f));
    }
}

} // namespace Gribo::prefabs
