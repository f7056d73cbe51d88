/*
 * Builds the visible objects of a gear machine and of its cage under a root that the caller
 * supplies. For the machine, empty holder objects are made first, then the nodes of a library
 * model are moved under them, so that behaviours and colliders attach to holders whose poses are
 * set here. For the cage, bar and rail placements are first gathered in a list and then merged
 * into a single mesh on one child object. Neither function adds colliders or bodies: the caller
 * does that on the objects it gets back or on the root.
 */
#include "game/devices/gears/gear_look.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "game/devices/model_look.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Gribo::gears {
namespace {

using engine::Vector3;

engine::SceneObject& Group(engine::Transform& parent, const char* name, const Vector3& position)
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

/// The bar model's height.
constexpr float kBarHeight = 1.2f;

// The model at that place, stretched by scale in its own axes, turned to run along z when asked.
engine::ModelPlacement Placed(const engine::Model* model, const Vector3& at, const Vector3& scale,
                              bool alongZ = false)
{
    // Built as translate, rotate, scale, so a vertex is scaled first, in the model's own axes. A
    // side rail is therefore stretched along its x by the depth, and only then turned a quarter
    // about y to run along z.
    engine::Matrix4 matrix = glm::translate(engine::Matrix4(1.0f), at);
    if (alongZ)
    {
        matrix = glm::rotate(matrix, glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f));
    }
    engine::ModelPlacement placement;
    placement.m_model = model;
    placement.m_matrix = glm::scale(matrix, scale);
    return placement;
}

} // namespace

GearLook MakeGearLook(engine::Transform& root)
{
    GearLook look;
    look.m_brokenMaterial =
        engine::MakeLitMaterial("GearPadBroken", engine::Color(0.22f, 0.22f, 0.26f, 1.0f), 0.2f);
    look.m_body = &Group(root, "Body", Vector3(0.0f));
    look.m_arm = &Group(root, "Arm", Vector3(0.0f));
    // The pad's box collider goes on this holder: its place is the push side's.
    look.m_pad = &Group(look.m_arm->GetTransform(), "Bumper", Vector3(0.0f, 0.2f, 0.68f));
    // The holders must stand in place before this, since each TakeNode keeps the node's world
    // pose: the pad stays where the model drew it, although its new parent sits at (0, 0.2, 0.68).
    const devices::ModelLook model = devices::AddModel(root, "gear_bumper");
    devices::TakeNode(model, "Gear", look.m_body->GetTransform());
    devices::TakeNode(model, "Rod", look.m_arm->GetTransform());
    // When the model has no "Pad" node, TakeNode gives nullptr and RendererOf passes it on, so
    // m_padRenderer can be null.
    look.m_padRenderer = devices::RendererOf(devices::TakeNode(model, "Pad", look.m_pad->GetTransform()));
    return look;
}

void MakeCageLook(engine::Transform& root, float width, float depth, float height)
{
    // The cage never moves: its bars and rails are baked into one mesh, one draw per material.
    engine::Engine& engine = root.GetObject().GetEngine();
    const engine::Model* bar = engine::FindModel(engine, "cage_bar");
    const engine::Model* rail = engine::FindModel(engine, "cage_rail");
    // Bars stand about 0.3 apart: a width of 3 gives 10 gaps, thus 11 bars on each long side. The
    // floor of 2 gaps keeps the divisor below above zero and leaves a middle bar in a very small
    // cage.
    const int across = std::max(2, static_cast<int>(std::round(width / 0.3f)));
    const int along = std::max(2, static_cast<int>(std::round(depth / 0.3f)));
    const Vector3 barScale(1.0f, height / kBarHeight, 1.0f);
    std::vector<engine::ModelPlacement> placements;
    for (int i = 0; i <= across; ++i)
    {
        const float x = -width * 0.5f + width * static_cast<float>(i) / static_cast<float>(across);
        placements.push_back(Placed(bar, Vector3(x, 0.0f, -depth * 0.5f), barScale));
        placements.push_back(Placed(bar, Vector3(x, 0.0f, depth * 0.5f), barScale));
    }
    // Starts at 1 and stops before along, because the loop above has already put bars on the four
    // corners. With a depth of 1.5 there are 5 gaps, so 4 bars go on each side, the first at z =
    // -0.45.
    for (int i = 1; i < along; ++i)
    {
        const float z = -depth * 0.5f + depth * static_cast<float>(i) / static_cast<float>(along);
        placements.push_back(Placed(bar, Vector3(-width * 0.5f, 0.0f, z), barScale));
        placements.push_back(Placed(bar, Vector3(width * 0.5f, 0.0f, z), barScale));
    }
    // Rails round the top, so what the cage holds shows from above.
    placements.push_back(Placed(rail, Vector3(0.0f, height, -depth * 0.5f), Vector3(width, 1.0f, 1.0f)));
    placements.push_back(Placed(rail, Vector3(0.0f, height, depth * 0.5f), Vector3(width, 1.0f, 1.0f)));
    placements.push_back(
        Placed(rail, Vector3(-width * 0.5f, height, 0.0f), Vector3(depth, 1.0f, 1.0f), true));
    placements.push_back(Placed(rail, Vector3(width * 0.5f, height, 0.0f), Vector3(depth, 1.0f, 1.0f), true));
    // Placed only stores the model pointer, so a null is harmless until the merge; this return has
    // to come before MergeModels.
    if (bar == nullptr || rail == nullptr)
    {
        // Logged once, with the engine's stand-in in place of the cage.
        engine::InstantiateModel(root.GetObject().GetScene(), bar == nullptr ? "cage_bar" : "cage_rail",
                                 &root);
        return;
    }
    engine::SceneObject& bars = root.GetObject().GetScene().CreateObject("Bars", &root);
    auto& renderer = bars.AddComponent<engine::MeshRenderer>();
    const engine::ModelMesh merged = engine::MergeModels(placements);
    renderer.SetMesh(merged.m_mesh);
    renderer.SetSharedMaterials(merged.m_materials);
}

} // namespace Gribo::gears
