/*
 * Builds the visible parts of characters, coins, portals, respawn points and bases as objects
 * under a parent the caller passes in. Models loaded by name give the main shapes, while marks,
 * ground discs and coin shadows are procedural meshes. The returned structs hold plain pointers
 * into that tree, so a pointer is good only as long as its object lives. A character's enum value
 * picks its colour through a switch and its name and model through two tables, so a new character
 * must be added in all three places.
 */
#include "game/prefabs/looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/render/material.h"
#include "engine/render/model.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/scenes/ui_kit.h"

#include <glm/ext/matrix_transform.hpp>

#include <array>
#include <map>

namespace Gribo::prefabs {
namespace {

using engine::Color;
using engine::Vector3;
namespace palette = ui::palette;

// The object goes into the parent's own scene, and the position is local to the parent. The
// material is set as the shared one, so a caller may hand the same pointer to several parts.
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

engine::SceneObject& Group(engine::Transform& parent, const char* name)
{
    return parent.GetObject().GetScene().CreateObject(name, &parent);
}

engine::MaterialPtr Lit(const char* name, const Color& color, float gloss = 0.5f, float metal = 0.0f)
{
    return engine::MakeLitMaterial(name, color, gloss, metal);
}

/// A disc filling the coin's box, made once per size and shared, so that coins' shadows are drawn
/// together as one instanced draw.
engine::MeshPtr CoinShadow(const engine::Bounds& bounds)
{
    // Static, so the discs outlive a single call and later coins find them. The key compares
    // floats exactly, and the z extent is left out because the disc takes its radius from x alone.
    static std::map<std::array<float, 5>, engine::MeshPtr> discs;
    // Indexing adds an empty pointer for a new key, and the reference lets the block below fill
    // that entry in place.
    engine::MeshPtr& disc = discs[{bounds.m_extents.x, bounds.m_extents.y, bounds.m_center.x,
                                   bounds.m_center.y, bounds.m_center.z}];
    if (!disc)
    {
        // Extents are half sizes: extents of 0.2 in x and 0.03 in y give a radius of 0.2 and a
        // height of 0.06. The translation moves the disc to the box's centre, which need not be
        // the mesh's origin.
        disc = engine::MergeMeshes({{engine::MakeCylinder(bounds.m_extents.x, 2.0f * bounds.m_extents.y, 16),
                                     glm::translate(engine::Matrix4(1.0f), bounds.m_center)}});
    }
    return disc;
}

} // namespace

Color CharacterColor(PlayerState::State state)
{
    switch (state)
    {
    case PlayerState::State::Tutorial:
        return palette::kTutorial;
    case PlayerState::State::Harvester:
        return palette::kHarvester;
    case PlayerState::State::Hammer:
        return palette::kHammer;
    case PlayerState::State::Trigger:
        return palette::kTrigger;
    case PlayerState::State::Super:
        return palette::kSuper;
    }
    // Reached only by a value outside the five cases, which gets plain white.
    return Color(1.0f);
}

const char* CharacterName(PlayerState::State state)
{
    // Indexed by the enum's number, so the order here must follow the enum and the value must lie
    // between 0 and 4.
    static constexpr std::array<const char*, 5> kNames = {"Tutorial", "Harvester", "Hammer", "Trigger",
                                                          "Super"};
    return kNames[static_cast<size_t>(state)];
}

engine::SceneObject& MakeCharacterLook(engine::Transform& parent, PlayerState::State state)
{
    // Same order as the names above: value 2 gives the group "GraphicsHammer" and the model
    // "hammer".
    static constexpr std::array<const char*, 5> kModels = {"ball", "harvester", "hammer", "trigger", "super"};
    engine::SceneObject& root = Group(parent, (std::string("Graphics") + CharacterName(state)).c_str());
    engine::InstantiateModel(parent.GetObject().GetScene(), kModels[static_cast<size_t>(state)],
                             &root.GetTransform());
    // The group is returned, not the model inside it, so one object shows or hides the whole
    // character.
    return root;
}

CoinLook MakeCoinLook(engine::Transform& parent)
{
    CoinLook look;
    // Lift, lean and model sit on nested objects, so turning Graphics about its vertical axis
    // carries the leaning face round without undoing the lean.
    engine::SceneObject& graphics = Group(parent, "Graphics");
    graphics.GetTransform().SetLocalPosition(Vector3(0.0f, 0.06f, 0.0f));
    // Leaning back, so from above the face shows as it turns.
    engine::SceneObject& face = Group(graphics.GetTransform(), "Face");
    face.GetTransform().SetLocalRotation(engine::AngleAxis(-50.0f, Vector3(1, 0, 0)));
    face.GetTransform().SetLocalScale(Vector3(1.1f));
    engine::SceneObject& coin =
        engine::InstantiateModel(parent.GetObject().GetScene(), "coin", &face.GetTransform());
    // A level has dozens of coins in the sun's view: each casts the shadow of a plain disc, as
    // round as the shadow map can show, instead of its rims and mark.
    for (engine::MeshRenderer* renderer : coin.GetComponentsInChildren<engine::MeshRenderer>())
    {
        // Bounds come from the renderer's own mesh, so the disc lies in the same local space and
        // follows the coin's lean and scale.
        renderer->m_shadowMesh = CoinShadow(renderer->GetMesh()->GetBounds());
    }
    look.m_graphics = &graphics;
    // A child of the parent, not of Graphics, so it can stay visible while the coin itself is
    // hidden.
    engine::SceneObject& mark = Part(parent, "Mark", engine::MakeTorus(0.18f, 0.025f, 24, 6),
                                     engine::MakeUnlitMaterial("CoinMark", Color(1.0f, 0.9f, 0.6f, 0.6f)),
                                     Vector3(0.0f, 0.02f, 0.0f));
    mark.SetActive(false);
    look.m_mark = &mark;
    return look;
}

PortalLook MakePortalLook(engine::Transform& parent)
{
    PortalLook look;
    engine::SceneObject& graphics = Group(parent, "Graphics");
    engine::InstantiateModel(parent.GetObject().GetScene(), "portal", &graphics.GetTransform());
    look.m_graphics = &graphics;
    // Under the portal: a dull ring while it is to be found, a green one once found.
    look.m_markDefault =
        &Part(parent, "MarkDefault", engine::MakeTorus(0.56f, 0.04f, 40, 6),
              Lit("PortalMark", Color(0.36f, 0.3f, 0.55f, 1.0f), 0.3f), Vector3(0.0f, 0.01f, 0.0f));
    // Lies at the same spot as the default mark and starts hidden, so a new portal shows as not
    // yet found.
    look.m_markFound = &Part(parent, "MarkFound", engine::MakeCylinder(0.5f, 0.02f, 40),
                             Lit("PortalFound", palette::kGo, 0.5f), Vector3(0.0f, 0.01f, 0.0f));
    look.m_markFound->SetActive(false);
    return look;
}

PadLook MakeRespawnPointLook(engine::Transform& parent)
{
    engine::SceneObject& model =
        engine::InstantiateModel(parent.GetObject().GetScene(), "respawn_point", &parent);
    PadLook look;
    engine::Transform* ring = model.GetTransform().Find("Ring");
    engine::Transform* arrow = model.GetTransform().Find("Arrow");
    // A model lacking the named child falls back to the whole model, so neither pointer is null.
    // If both names are missing, root and top are the same object, and spinning the top turns
    // everything.
    look.m_root = ring != nullptr ? &ring->GetObject() : &model;
    look.m_top = arrow != nullptr ? &arrow->GetObject() : &model;
    return look;
}

PadLook MakeBaseLook(engine::Transform& parent, PlayerState::State character, bool discovery)
{
    engine::Scene& scene = parent.GetObject().GetScene();
    const Color color = CharacterColor(character);
    engine::SceneObject& model =
        engine::InstantiateModel(scene, discovery ? "discovery_base" : "transformation_base", &parent);
    PadLook look;
    // A model with no material of this name keeps the colours it came with.
    if (engine::Material* accent = engine::OwnMaterialNamed(model, "Accent"))
    {
        accent->SetMainColor(color);
    }
    // The part that lights in the character's colour once it is found.
    engine::Transform* core = model.GetTransform().Find(discovery ? "Gem" : "Core");
    look.m_root = core != nullptr ? &core->GetObject() : &model;
    // For a transformation base the top stays null, so callers must check it before use.
    if (discovery)
    {
        // The character's colour keeps its red, green and blue, but its alpha is replaced by 0.45
        // to let the floor show through.
        look.m_top = &Part(parent, "Ground", engine::MakeCylinder(0.5f, 0.01f, 40),
                           engine::MakeUnlitMaterial("BaseGround", Color(Vector3(color), 0.45f)),
                           Vector3(0.0f, 0.004f, 0.0f));
    }
    return look;
}

} // namespace Gribo::prefabs
