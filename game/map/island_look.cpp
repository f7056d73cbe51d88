/*
 * Builds the scene objects of one island in code and hands back pointers to the parts that change
 * later. MakeIslandLook drives the work: Group creates an empty child, Part, Text and Picture each
 * put a renderer on such a child, and NumberBlock and GoalDisplay assemble these into larger
 * pieces. The level data decides the number on the block and which goals get a display. The glow
 * mesh and the character signs are also available on their own.
 */
#include "game/map/island_look.h"

#include "engine/anim/animation_service.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/math/euler.h"
#include "engine/render/model.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/shader_property.h"
#include "engine/ui/icons.h"
#include "game/flow/animator_events.h"
#include "game/progress/level_data.h"
#include "game/scenes/ui_kit.h"

#include <cmath>

namespace Gribo {
namespace {

using engine::Color;
using engine::Vector3;
namespace palette = ui::palette;

// Base measure for the cliff, the plain top, the glow and the distance of the goal row, so these
// change together. The number block, trophy and sign use fixed offsets and have to be adjusted by
// hand.
constexpr float kIslandRadius = 1.5f;

// Creates the object through the parent's scene, so each piece lands in the same scene as the
// island's root. The position is local to the parent.
engine::SceneObject& Group(engine::Transform& parent, const char* name, const Vector3& at = Vector3(0.0f))
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

// The order of the materials matters: entry n belongs to sub-mesh n, which NumberBlock relies on
// for its foot, face and sides.
engine::MeshRenderer& Part(engine::Transform& parent, const char* name, engine::MeshPtr mesh,
                           std::vector<engine::MaterialPtr> materials, const Vector3& at = Vector3(0.0f))
{
    auto& renderer = Group(parent, name, at).AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetMaterials(std::move(materials));
    return renderer;
}

/// Lying flat and facing up, read from the screen's bottom edge.
void LieFlat(engine::SceneObject& object)
{
    object.GetTransform().SetLocalRotation(engine::Euler(Vector3(90.0f, 0.0f, 0.0f)));
}

engine::TextLabel3D& Text(engine::Transform& parent, const char* name, const Vector3& at, float size,
                          const Color& color)
{
    engine::SceneObject& object = Group(parent, name, at);
    auto& label = object.AddComponent<engine::TextLabel3D>();
    label.m_characterSize = size;
    label.m_color = color;
    return label;
}

engine::SceneObject& Picture(engine::Transform& parent, const char* name, engine::Icon icon,
                             const Vector3& at, float size, const Color& color)
{
    engine::SceneObject& object = Group(parent, name, at);
    // The size is applied as the object's scale, whereas Text sets it on the label and leaves the
    // object unscaled.
    object.GetTransform().SetLocalScale(Vector3(size));
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(engine::IconSprite(icon));
    sprite.m_color = color;
    return object;
}

/// Three sub-meshes in one mesh, one material each.
engine::MeshPtr Stack(const std::vector<engine::MeshPlacement>& parts)
{
    auto mesh = std::make_shared<engine::Mesh>();
    for (const engine::MeshPlacement& part : parts)
    {
        // Merging a list of one bakes the part's placement matrix into its vertices, so parts with
        // different placements can share one vertex array.
        const engine::MeshPtr baked = engine::MergeMeshes({part});
        // Both offsets must be read before the inserts below. If 50 vertices are already there,
        // index 3 of the new part has to become 53 to reach its own vertex.
        const auto first = static_cast<uint32_t>(mesh->m_positions.size());
        const auto start = static_cast<uint32_t>(mesh->m_indices.size());
        mesh->m_positions.insert(mesh->m_positions.end(), baked->m_positions.begin(),
                                 baked->m_positions.end());
        mesh->m_normals.insert(mesh->m_normals.end(), baked->m_normals.begin(), baked->m_normals.end());
        mesh->m_uvs.insert(mesh->m_uvs.end(), baked->m_uvs.begin(), baked->m_uvs.end());
        // Fills just the newly added vertices with white and keeps the colour array as long as the
        // position array.
        mesh->m_colors.resize(mesh->m_positions.size(), Color(1.0f));
        for (uint32_t index : baked->m_indices)
        {
            mesh->m_indices.push_back(first + index);
        }
        // One index range per part, in the order given, so the caller's material list has to
        // follow the same order.
        mesh->m_subMeshes.push_back({start, static_cast<uint32_t>(baked->m_indices.size())});
    }
    mesh->MarkChanged();
    return mesh;
}

// The list order fixes the sub-mesh numbers: 0 is the foot, 1 the face plate, 2 the box, matching
// the three materials. With size 0.62 the box's top lies at 0.31, the plate at 0.315 and the
// number at 0.33. These small gaps keep the surfaces from flickering through each other.
engine::MeshRenderer& NumberBlock(engine::Transform& body, int number)
{
    const float size = 0.62f;
    const Vector3 at(0.0f, 0.9f, 0.0f);
    engine::MeshPtr mesh = Stack({
        {engine::MakeCylinder(size * 0.62f, 0.08f, 24),
         glm::translate(glm::mat4(1.0f), Vector3(0.0f, -size * 0.5f, 0.0f))},
        {engine::MakePlane(size * 0.86f, size * 0.86f),
         glm::translate(glm::mat4(1.0f), Vector3(0.0f, size * 0.5f + 0.005f, 0.0f))},
        {engine::MakeBevelledBox(Vector3(size), 0.08f, 3, engine::BoxFaces::All), glm::mat4(1.0f)},
    });
    auto& block = Part(body, "NumberBlock", mesh,
                       {engine::MakeLitMaterial("BlockFoot", Color(0.42f, 0.3f, 0.2f, 1.0f), 0.2f),
                        engine::MakeLitMaterial("BlockFace", palette::kText, 0.3f),
                        engine::MakeLitMaterial("BlockSide", palette::kBlue, 0.4f)},
                       at);
    engine::TextLabel3D& label = Text(block.GetObject().GetTransform(), "Number",
                                      Vector3(0.0f, size * 0.5f + 0.02f, 0.0f), 0.42f, palette::kBackground);
    LieFlat(label.GetObject());
    label.SetText(std::to_string(number));
    return block;
}

// Puts the icon above a row of score, slash and total. The display is laid flat first and the
// children hang under it, so their x and y offsets run along the ground. Only the slash gets its
// text here; the score and total labels go back in the settings for the island to fill.
Island::InfosGoals GoalDisplay(engine::Transform& body, const char* name, Island::Content content,
                               engine::Icon icon, const Color& color, float x)
{
    engine::SceneObject& display = Group(body, name, Vector3(x, 0.6f, -kIslandRadius * 0.55f));
    LieFlat(display);
    engine::Transform& t = display.GetTransform();
    Picture(t, "Icon", icon, Vector3(0.0f, 0.3f, 0.0f), 0.42f, color);
    engine::SceneObject& player = Group(t, "Player", Vector3(0.0f, -0.14f, 0.0f));
    auto& playerText =
        Text(player.GetTransform(), "Score", Vector3(-0.2f, 0.0f, 0.0f), 0.36f, palette::kBackground);
    // Navy on the grass: light text was lost on the island's green.
    Text(t, "Slash", Vector3(0.02f, -0.14f, 0.0f), 0.3f, palette::kPanel).SetText("/");
    auto& total = Text(t, "Total", Vector3(0.24f, -0.14f, 0.0f), 0.3f, palette::kPanel);
    // Sits at the same x and y as the player's score, so it can take the score's place. The 0.01
    // in z keeps the two off a common plane.
    engine::SceneObject& rosette =
        Picture(t, "Rosette", engine::Icon::Rosette, Vector3(-0.2f, -0.14f, -0.01f), 0.36f, palette::kAccent);
    rosette.SetActive(false);
    auto& animator = display.AddComponent<engine::Animator>();
    // Without an animation service the animator is left without a controller, and the display is
    // still built and returned.
    if (auto* animation = display.GetEngine().GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController("goal_display"));
    }
    display.AddComponent<AnimatorEventDisableMe>(engine::Ref<engine::SceneObject>(display));
    // Hides icon, texts and rosette together. The rosette was switched off separately, so
    // activating the display does not bring it up.
    display.SetActive(false);
    Island::InfosGoals::Settings goal;
    goal.m_textTotal = total;
    goal.m_textPlayer = playerText;
    goal.m_textPlayerGameObject = player;
    goal.m_rosette = rosette;
    goal.m_content = content;
    goal.m_gameObject = display;
    goal.m_animator = animator;
    return Island::InfosGoals(goal);
}

// Any value other than Hammer, Trigger or Super gets the harvester icon, so values that stand for
// no character have to be filtered out before the call.
engine::Icon CharacterIcon(CharacterToFind character)
{
    switch (character)
    {
    case CharacterToFind::Hammer:
        return engine::Icon::Hammer;
    case CharacterToFind::Trigger:
        return engine::Icon::Trigger;
    case CharacterToFind::Super:
        return engine::Icon::Super;
    default:
        return engine::Icon::Harvester;
    }
}

// Makes a triangular frame from two filled triangles: the larger in the given colour, then a
// smaller one in the background colour over it, which leaves a coloured border. The order of the
// shapes matters, since the icon has to come last to lie on top.
engine::SpritePtr Sign(const char* name, engine::Icon icon, const Color& color)
{
    std::vector<engine::ShapePrimitive> shapes;
    shapes.push_back(
        engine::ShapePrimitive::Triangle({0.5f, 0.98f}, {0.02f, 0.08f}, {0.98f, 0.08f}).Tinted(color));
    shapes.push_back(engine::ShapePrimitive::Triangle({0.5f, 0.86f}, {0.13f, 0.15f}, {0.87f, 0.15f})
                         .Tinted(palette::kBackground));
    for (engine::ShapePrimitive shape : engine::IconSprite(icon)->Shapes())
    {
        // The character's icon, smaller, inside the sign.
        shape.m_a = shape.m_a * 0.42f + engine::Vector2(0.29f, 0.2f);
        // For a box m_b is an extent and may only be scaled; for other kinds it is a point and has
        // to be moved as well. The mapping sends the unit square to x from 0.29 to 0.71 and y from
        // 0.2 to 0.62, so the point (0.5, 0.5) lands at (0.5, 0.41), inside the frame.
        shape.m_b = shape.m_kind == engine::ShapeKind::Box ? shape.m_b * 0.42f
                                                           : shape.m_b * 0.42f + engine::Vector2(0.29f, 0.2f);
        shape.m_c = shape.m_kind == engine::ShapeKind::Triangle
                        ? shape.m_c * 0.42f + engine::Vector2(0.29f, 0.2f)
                        : shape.m_c;
        shape.m_radius *= 0.42f;
        shape.m_thickness *= 0.42f;
        shapes.push_back(shape.Tinted(color));
    }
    return engine::Sprite::FromShapes(name, std::move(shapes));
}

} // namespace

// Callers pick a picture by its position, so reordering the list changes which character a sign
// shows. MakeIslandLook uses entry 1 as the sign's first picture.
std::vector<engine::SpritePtr> RequiredCharacterSigns()
{
    return {Sign("SignSuper", engine::Icon::Super, palette::kSuper),
            Sign("SignHammer", engine::Icon::Hammer, palette::kHammer),
            Sign("SignHarvester", engine::Icon::Harvester, palette::kHarvester),
            Sign("SignTrigger", engine::Icon::Trigger, palette::kTrigger)};
}

// Vertex 0 is the centre and vertices 1 to segments form the rim, so 40 segments give 41 vertices
// and 120 indices. The v coordinate rises from 0 at the centre to 1 at the rim, giving a gradient
// material a radial direction.
engine::MeshPtr MakeGlowDisc(float radius, int segments)
{
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->m_positions.emplace_back(0.0f);
    mesh->m_normals.emplace_back(0.0f, 1.0f, 0.0f);
    mesh->m_uvs.emplace_back(0.5f, 0.0f);
    mesh->m_colors.emplace_back(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < segments; ++i)
    {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        mesh->m_positions.emplace_back(radius * std::cos(a), 0.0f, radius * std::sin(a));
        mesh->m_normals.emplace_back(0.0f, 1.0f, 0.0f);
        mesh->m_uvs.emplace_back(static_cast<float>(i) / static_cast<float>(segments), 1.0f);
        mesh->m_colors.emplace_back(1.0f, 1.0f, 1.0f, 0.0f);
    }
    for (int i = 0; i < segments; ++i)
    {
        // Clockwise seen from above, as the engine's meshes wind.
        mesh->m_indices.push_back(0);
        // The modulo closes the fan: with 40 segments the last triangle, i = 39, uses vertices 0,
        // 1 and 40 instead of running past the end.
        mesh->m_indices.push_back(static_cast<uint32_t>(1 + (i + 1) % segments));
        mesh->m_indices.push_back(static_cast<uint32_t>(1 + i));
    }
    mesh->MarkChanged();
    return mesh;
}

// The pointers in the result refer to objects created in the root's scene and do not keep them
// alive, so they must not be used once those objects are destroyed.
IslandLook MakeIslandLook(engine::Transform& root, const LevelData& level, const Color& atmosphereColor)
{
    IslandLook look;
    engine::SceneObject& body = Group(root, "Body");
    look.m_body = &body;
    engine::Transform& t = body.GetTransform();
    // The island model when the library has it, a plateau of plain shapes otherwise.
    if (const engine::Model* model = engine::FindModel(root.GetObject().GetEngine(), "island"))
    {
        engine::SceneObject& island = engine::InstantiateModel(root.GetObject().GetScene(), *model, &t);
        island.GetTransform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
        // The model floats; on the map it stands on a rocky step that sets it apart from the ground.
        Part(t, "Cliff", engine::MakeCylinder(kIslandRadius * 0.93f, 0.5f, 24),
             {engine::MakeLitMaterial("IslandRock", Color(0.58f, 0.45f, 0.36f, 1.0f), 0.15f)},
             Vector3(0.0f, 0.12f, 0.0f));
    }
    else
    {
        Part(t, "Cliff", engine::MakeCylinder(kIslandRadius, 0.7f, 36),
             {engine::MakeLitMaterial("IslandRock", Color(0.58f, 0.45f, 0.36f, 1.0f), 0.15f)},
             Vector3(0.0f, 0.15f, 0.0f));
        Part(t, "Top", engine::MakeCylinder(kIslandRadius * 0.97f, 0.1f, 36),
             {engine::MakeLitMaterial("IslandTop", Color(0.62f, 0.9f, 0.38f, 1.0f), 0.25f)},
             Vector3(0.0f, 0.52f, 0.0f));
    }
    // Adding 1 makes level 0 show as "1" on the block.
    look.m_numberBlock = &NumberBlock(t, level.p_level() + 1);

    // Each island gets its own material because its colour is written into it. With a shared one,
    // the last island built would recolour the others.
    auto atmosphere =
        std::make_shared<engine::Material>("Atmosphere", engine::MaterialShader::LinearGradient);
    atmosphere->SetColor(engine::shader_property::kLinearGradientColor, atmosphereColor);
    atmosphere->SetBlendMode(engine::BlendMode::Transparent);
    // The radius of 2.85 reaches well past the island's 1.5, so the glow shows around it. It lies
    // 0.03 above the body's origin and takes no part in shadows.
    auto& glow =
        Part(t, "Atmosphere", MakeGlowDisc(kIslandRadius * 1.9f), {atmosphere}, Vector3(0.0f, 0.03f, 0.0f));
    glow.m_castShadows = false;
    glow.m_receiveShadows = false;
    look.m_atmosphere = &glow;

    // The goals this level has, in a row in front of the island.
    std::vector<std::pair<Island::Content, engine::Icon>> goals;
    if (level.p_totalPoints() > 0)
    {
        goals.emplace_back(Island::Content::Coin, engine::Icon::Coin);
    }
    if (level.p_portalsTotal() > 0)
    {
        goals.emplace_back(Island::Content::Portal, engine::Icon::Portal);
    }
    const CharacterToFind offered = level.p_characterToFind();
    // None and Tutorial give no goal. The check also keeps them away from CharacterIcon, whose
    // default case would draw a harvester.
    if (offered != CharacterToFind::None && offered != CharacterToFind::Tutorial)
    {
        goals.emplace_back(Island::Content::Character, CharacterIcon(offered));
    }
    for (size_t i = 0; i < goals.size(); ++i)
    {
        // Centres the row on the island with 1.12 between neighbours: three goals stand at -1.12,
        // 0 and 1.12, two at -0.56 and 0.56, a single one at 0. With no goals the loop body never
        // runs, so the unsigned size minus 1 is not evaluated for an empty list.
        const float x = (static_cast<float>(i) - static_cast<float>(goals.size() - 1) * 0.5f) * 1.12f;
        const Island::Content content = goals[i].first;
        const char* name = content == Island::Content::Coin     ? "GoalCoin"
                           : content == Island::Content::Portal ? "GoalPortal"
                                                                : "GoalCharacter";
        look.m_goals.push_back(GoalDisplay(t, name, content, goals[i].second, palette::kAccent, x));
    }

    engine::SceneObject& trophy = Group(t, "Trophy", Vector3(0.9f, 0.57f, 0.5f));
    // The cone is turned half round about x so that its wide end points up and its tip goes down
    // to the foot.
    Part(trophy.GetTransform(), "Cup", engine::MakeCone(0.22f, 0.34f, 20),
         {engine::MakeLitMaterial("Gold", palette::kAccent, 0.8f, 0.9f)}, Vector3(0.0f, 0.32f, 0.0f))
        .GetObject()
        .GetTransform()
        .SetLocalRotation(engine::Euler(Vector3(180.0f, 0.0f, 0.0f)));
    Part(trophy.GetTransform(), "Foot", engine::MakeCylinder(0.12f, 0.12f, 16),
         {engine::MakeLitMaterial("Gold", palette::kAccent, 0.8f, 0.9f)}, Vector3(0.0f, 0.06f, 0.0f));
    trophy.SetActive(false);
    look.m_trophy = &trophy;

    engine::SceneObject& sign = Group(t, "RequiredSign", Vector3(-0.9f, 1.0f, 0.45f));
    LieFlat(sign);
    sign.GetTransform().SetLocalScale(Vector3(0.75f));
    look.m_triangleRenderer = &sign.AddComponent<engine::SpriteRenderer>(RequiredCharacterSigns()[1]);
    sign.SetActive(false);
    look.m_triangle = &sign;
    return look;
}

} // namespace Gribo
