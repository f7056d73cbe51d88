/*
 * Gives the sandbox's bare objects something to show: finds them by name, puts mesh renderers on
 * them, then adds a camera and a sun fitted to the floor. Floor tiles and walls are baked into one
 * mesh per group, while the crates, the ball and the ceiling keep a mesh on their own objects.
 * DressSandbox runs the steps in order, and the floor has to come before the camera, because the
 * camera height is worked out from the bounds of the finished floor mesh. The steps hand nothing
 * to each other directly; they share state through the scene.
 */
#include "game/scenes/sandbox_look.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "engine/platform/platform_service.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Gribo {
namespace {

using engine::Color;
using engine::Vector3;

// Bevels are in world units, because MergeBoxes builds its boxes at their world size.
constexpr float kBrickBevel = 0.08f;
constexpr float kWallBevel = 0.05f;
// Vertical angle in degrees. AddCameraAndSun uses it both for the camera itself and for the height
// that fits the floor, so the two stay in step.
constexpr float kCameraFieldOfView = 50.0f;
const Color kBrickLight{0.97f, 0.84f, 0.62f, 1.0f};
const Color kBrickDark{0.89f, 0.64f, 0.44f, 1.0f};

// Tests a root's own name before searching under it and stops at the first match, so root order
// decides when a name occurs twice. Gives nullptr when nothing matches, and callers have to test
// for that.
engine::SceneObject* FindByName(engine::Scene& scene, std::string_view name)
{
    for (engine::Transform* root : scene.RootTransforms())
    {
        if (root->GetObject().Name() == name)
        {
            return &root->GetObject();
        }
        if (engine::Transform* found = root->Find(name))
        {
            return &found->GetObject();
        }
    }
    return nullptr;
}

// Reuses a renderer the object already has, so a new mesh replaces the old one instead of being
// drawn by a second renderer on top of it.
engine::MeshRenderer& RendererOn(engine::SceneObject& object)
{
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    return renderer != nullptr ? *renderer : object.AddComponent<engine::MeshRenderer>();
}

// A small deterministic hash of a brick's cell, for a slight shade per brick.
float CellJitter(long x, long z)
{
    // The casts to unsigned make negative cells wrap in a defined way. The top eight bits of the
    // second product give 0 to 255, mapped to -0.5 to 0.5; cell (0, 0) hashes to 0 and so gives
    // -0.5.
    const uint32_t h = static_cast<uint32_t>(x * 73856093L) ^ static_cast<uint32_t>(z * 19349663L);
    return static_cast<float>((h * 2654435761u) >> 24) / 255.0f - 0.5f;
}

// The children of root baked into one mesh in root's space, each as a bevelled box of its own size
// (so bevels keep their shape whatever the scale).
engine::MeshPtr MergeBoxes(engine::SceneObject& root, float bevel, bool bricks)
{
    // One mesh per distinct size, compared exactly: the sandbox's 160 equal bricks share a single
    // bevelled box, and the merge places it 160 times.
    std::map<std::tuple<float, float, float>, engine::MeshPtr> boxes;
    std::vector<engine::MeshPlacement> placements;
    // Child positions and rotations are read in world space, so this brings them back into the
    // root's space, where the renderer on the root applies the root's transform again.
    const engine::Matrix4 toRoot = glm::inverse(root.GetTransform().LocalToWorldMatrix());
    for (engine::Transform* child : root.GetTransform().Children())
    {
        // The scale goes into the box's dimensions and is therefore left out of the matrix below;
        // applying it there as well would scale the box twice and stretch the bevel.
        const Vector3 size = child->LossyScale();
        engine::MeshPtr& mesh = boxes[{size.x, size.y, size.z}];
        if (!mesh)
        {
            // One bevel segment with smooth normals reads as rounded and keeps the vertex count low.
            mesh = engine::MakeBevelledBox(size, bevel, 1,
                                           bricks ? engine::BoxFaces::TopOnly : engine::BoxFaces::All);
        }
        engine::MeshPlacement placement;
        placement.m_mesh = mesh;
        placement.m_matrix = toRoot * glm::translate(engine::Matrix4(1.0f), child->Position()) *
                             glm::mat4_cast(child->Rotation());
        if (bricks)
        {
            const Vector3 p = child->Position();
            const long x = std::lround(p.x);
            const long z = std::lround(p.z);
            // The second remainder brings negative sums to 0 or 1: a sum of -3 leaves -1, then 1,
            // which picks the dark colour.
            const Color base = ((x + z) % 2 + 2) % 2 == 0 ? kBrickLight : kBrickDark;
            // The jitter of -0.5 to 0.5 times 0.05 changes the brightness by at most 2.5 percent
            // either way, and the alpha is set back to 1.
            placement.m_color = Color(Vector3(base) * (1.0f + 0.05f * CellJitter(x, z)), 1.0f);
        }
        placements.push_back(placement);
    }
    // The test for an empty list also guards front() below, which must not be called on an empty
    // vector.
    if (bricks && !placements.empty())
    {
        // A dark sheet below the tiles' rounded rims shows as the groove between them.
        engine::Bounds area = placements.front().m_mesh->GetBounds().Transformed(placements.front().m_matrix);
        // Grows the box over the placed tiles in root space, so the sheet follows whatever layout
        // the children have.
        for (const engine::MeshPlacement& tile : placements)
        {
            area.Encapsulate(tile.m_mesh->GetBounds().Transformed(tile.m_matrix));
        }
        engine::MeshPlacement under;
        // Extents are half sizes, hence the doubling: a floor reaching 5 to each side needs a
        // sheet 10 wide.
        under.m_mesh = engine::MakePlane(area.m_extents.x * 2.0f, area.m_extents.z * 2.0f);
        under.m_matrix = glm::translate(engine::Matrix4(1.0f),
                                        Vector3(area.m_center.x, area.Min().y - 0.005f, area.m_center.z));
        under.m_color = Color(0.45f, 0.32f, 0.24f, 1.0f);
        placements.push_back(under);
    }
    return engine::MergeMeshes(placements);
}

// Paints grey shades only, so the hue of a crate comes from its material's colour. The dark parts
// are a 7 pixel frame and one diagonal brace.
engine::TexturePtr MakeCrateTexture()
{
    constexpr int kSize = 64;
    auto texture = std::make_shared<engine::Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            // Distance in pixels to the nearest border: 0 on the outermost ring, 6 on the last
            // ring that still counts as frame.
            const int edge = std::min({x, y, kSize - 1 - x, kSize - 1 - y});
            const bool frame = edge < 7;
            const bool brace = std::abs(x - y) < 5;
            const bool seam = (y % 16) == 0;
            // Frame and brace win over a seam where they cross, so the seams at rows 16, 32 and 48
            // show only on the open boards, and the one at row 0 is hidden by the frame.
            const float shade = frame || brace ? 0.72f : (seam ? 0.82f : 1.0f);
            texture->SetPixel(x, y, Color(shade, shade, shade, 1.0f));
        }
    }
    return texture;
}

// The bricks themselves get no renderers; the root draws them as one mesh. Without children there
// is nothing to bake, so the floor is left as it is.
void DressFloor(engine::Scene& scene)
{
    engine::SceneObject* floor = FindByName(scene, "Floor");
    if (floor == nullptr || floor->GetTransform().ChildCount() == 0)
    {
        return;
    }
    engine::MeshRenderer& renderer = RendererOn(*floor);
    renderer.SetMesh(MergeBoxes(*floor, kBrickBevel, true));
    // White, so the material does not tint the tile colours that MergeBoxes baked into the mesh.
    renderer.SetSharedMaterial(engine::MakeLitMaterial("Bricks", Color(1.0f), 0.3f));
    // Nothing lies below the floor for its shadow to fall on.
    renderer.m_castShadows = false;
}

void DressWalls(engine::Scene& scene)
{
    if (engine::SceneObject* walls = FindByName(scene, "Walls");
        walls != nullptr && walls->GetTransform().ChildCount() > 0)
    {
        engine::MeshRenderer& renderer = RendererOn(*walls);
        renderer.SetMesh(MergeBoxes(*walls, kWallBevel, false));
        renderer.SetSharedMaterial(engine::MakeLitMaterial("Walls", Color(0.42f, 0.7f, 0.74f, 1.0f), 0.35f));
    }
    if (engine::SceneObject* ceiling = FindByName(scene, "Ceiling"))
    {
        engine::MeshRenderer& renderer = RendererOn(*ceiling);
        // The ceiling is one box drawn on its own object, so its transform's scale gives it its
        // size and no merge is needed.
        renderer.SetMesh(engine::MakeBox());
        // A faint veil: the glass is there, and nearly invisible (and cheap to draw over the whole view).
        auto glass = engine::MakeUnlitMaterial("Glass", Color(0.88f, 0.96f, 1.0f, 0.05f));
        renderer.SetSharedMaterial(glass);
        // The pane covers the whole level below the sun, so a shadow from it would darken
        // everything under it.
        renderer.m_castShadows = false;
        renderer.m_receiveShadows = false;
    }
}

// Crates move separately, so they cannot be baked together like the walls; they share one mesh and
// one material instead. The ball's mesh goes on "Graphics" when that child exists, otherwise on
// the player itself.
void DressCratesAndPlayer(engine::Scene& scene)
{
    if (engine::SceneObject* crates = FindByName(scene, "Crates"))
    {
        // Built one unit wide and shrunk by the crate's scale, bevel included: at scale 0.6 the
        // 0.06 bevel is 0.036 in the world.
        auto mesh = engine::MakeBevelledBox(Vector3(1.0f), 0.06f, 2);
        auto material = engine::MakeLitMaterial("Crate", Color(0.86f, 0.6f, 0.36f, 1.0f), 0.2f);
        material->SetMainTexture(MakeCrateTexture());
        for (engine::Transform* crate : crates->GetTransform().Children())
        {
            engine::MeshRenderer& renderer = RendererOn(crate->GetObject());
            renderer.SetMesh(mesh);
            renderer.SetSharedMaterial(material);
        }
    }
    if (engine::SceneObject* player = FindByName(scene, "Player"))
    {
        engine::Transform* graphics = player->GetTransform().Find("Graphics");
        engine::SceneObject& target = graphics != nullptr ? graphics->GetObject() : *player;
        // The ball is 0.5 across in the world, whatever the scales above it.
        const float scale = std::max(target.GetTransform().LossyScale().x, 1e-3f);
        engine::MeshRenderer& renderer = RendererOn(target);
        // Dividing by the scale cancels it when drawn: at scale 2 the radius is 0.125 and shows as
        // 0.25. Only the x scale is read, so the scale has to be uniform for a round ball, and the
        // lower limit of 0.001 avoids a division by zero.
        renderer.SetMesh(engine::MakeSphere(0.25f / scale, 40, 20));
        renderer.SetSharedMaterial(
            engine::MakeLitMaterial("Ball", Color(0.95f, 0.33f, 0.24f, 1.0f), 0.85f, 0.1f));
    }
}

// The floor's world box, or a 10 x 16 box at the origin when there is no floor.
engine::Bounds FloorBounds(engine::Scene& scene)
{
    engine::SceneObject* floor = FindByName(scene, "Floor");
    engine::MeshRenderer* renderer = floor != nullptr ? floor->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer == nullptr || !renderer->GetMesh())
    {
        // Centre and half sizes: the top face lies at y = 0, as on the floor that the sandbox
        // builder makes.
        return engine::Bounds{Vector3(0.0f, -0.25f, 0.0f), Vector3(5.0f, 0.25f, 8.0f)};
    }
    return renderer->WorldBounds();
}

void AddCameraAndSun(engine::Scene& scene)
{
    engine::Engine& engine = scene.GetEngine();
    const engine::Bounds floor = FloorBounds(scene);
    const auto* platform = engine.GetService<engine::PlatformService>();
    const float aspect = platform != nullptr ? static_cast<float>(platform->ScreenWidth()) /
                                                   static_cast<float>(platform->ScreenHeight())
                                             : 540.0f / 960.0f;
    // High enough that the whole floor fits the portrait view: z runs up the screen, x across.
    const float tanVertical = std::tan(kCameraFieldOfView * 0.5f * engine::kDegToRad);
    // Takes the larger of the heights needed for depth and width, plus 6 percent of margin. With
    // half sizes 5 and 8 and an aspect of 0.5625, depth needs about 17.2 and width about 19.1, so
    // width decides and the height is about 20.2.
    const float height =
        std::max(floor.m_extents.z / tanVertical, floor.m_extents.x / (tanVertical * aspect)) * 1.06f;

    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    // The height counts from the floor's top face, so half the floor's thickness is added to its
    // centre.
    cameraObject.GetTransform().SetPosition(floor.m_center + Vector3(0.0f, height + floor.m_extents.y, 0.0f));
    // The view runs along -Y, so Y cannot serve as the up direction: it is parallel to the view
    // and would leave the roll undefined. Z takes its place.
    cameraObject.GetTransform().SetRotation(
        engine::LookRotation(Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)));
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(kCameraFieldOfView);
    // The far plane grows with the height, about 81 for a height of 20.2, so a larger floor is not
    // cut off.
    camera.SetClipPlanes(0.3f, height * 3.0f + 20.0f);

    engine::SceneObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetRotation(engine::LookRotation(glm::normalize(Vector3(0.3f, -1.0f, 0.2f))));
    engine::Light& sun = sunObject.AddComponent<engine::Light>();
    sun.m_color = Color(1.0f, 0.95f, 0.86f, 1.0f);
    sun.m_intensity = 0.95f;
    sun.m_shadows = engine::LightShadows::Soft;
    sun.m_shadowStrength = 0.7f;
    // Down to the floor and a little beyond: a tight shadow box keeps the shadow map sharp.
    sun.m_shadowDistance = height + floor.m_extents.y * 2.0f + 4.0f;

    if (auto* render = engine.GetService<engine::RenderService>())
    {
        render->Settings().m_sky =
            engine::MakeSkyMaterial(Color(0.52f, 0.72f, 0.96f, 1.0f), Color(0.98f, 0.92f, 0.82f, 1.0f));
        render->Settings().m_ambientIntensity = 0.55f;
        // Comes after the new sky and ambient values are in place, so that the refresh works from
        // them.
        render->RefreshEnvironmentLighting();
    }
}

} // namespace

// Run once per built scene: the renderers are reused on a second call, but AddCameraAndSun creates
// a new camera and sun each time.
void DressSandbox(engine::Scene& scene)
{
    DressFloor(scene);
    DressWalls(scene);
    DressCratesAndPlayer(scene);
    AddCameraAndSun(scene);
}

} // namespace Gribo
