/*
 * Builds a small closed arena in code and registers it as a scene: a brick floor, walls, a
 * ceiling, loose crates, the player's ball, and an object with the gravity behaviour and its
 * overlay. BuildSandbox first prepares the services, then creates the objects, and hands the
 * player's body on to the overlay. Looks are added at the very end by DressSandbox, which finds
 * the objects by the names given here, so a renamed object would go undressed. World y = 0 is the
 * floor's top face, and the heights of the other pieces are counted from it.
 */
#include "game/scenes/sandbox_scene.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_service.h"
#include "engine/physics/collider.h"
#include "engine/physics/compound_collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"
#include "game/player/collision_manager.h"
#include "game/player/gravityer.h"
#include "game/player/imgui.h"
#include "game/player/player_jump.h"
#include "game/scenes/sandbox_look.h"

namespace Gribo {
namespace {

using engine::Vector3;

// Bricks are one unit square, so these counts are also the floor's size in world units.
constexpr int kBricksAcross = 10;
constexpr int kBricksDeep = 16;
constexpr float kWallHeight = 3.0f;
constexpr float kWallThickness = 0.5f;
// DressCratesAndPlayer has its own 0.25 for the visible ball; change both together or the ball
// will seem to float or sink.
constexpr float kBallRadius = 0.25f;

// Position is in world space, but the scale is local, so it is the box's true size only under an
// unscaled parent, as the groups here are. A null parent puts the box at the root of the scene.
engine::SceneObject& UnitBox(engine::Scene& scene, const char* name, engine::Transform* parent,
                             const Vector3& position, const Vector3& scale)
{
    engine::SceneObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<engine::BoxCollider>();
    return object;
}

void BuildFloor(engine::Scene& scene)
{
    engine::SceneObject& floor = scene.CreateObject("Floor");
    // One smooth surface for the ball, one broadphase entry for the world.
    floor.AddComponent<engine::CompoundCollider>().m_mergeFlushBoxes = true;
    for (int x = 0; x < kBricksAcross; ++x)
    {
        for (int z = 0; z < kBricksDeep; ++z)
        {
            // Centres the grid on the origin: x runs from -4.5 to 4.5 and z from -7.5 to 7.5. Half
            // of the 0.5 thickness below zero puts the top face at y = 0.
            const Vector3 centre(x - kBricksAcross * 0.5f + 0.5f, -0.25f, z - kBricksDeep * 0.5f + 0.5f);
            UnitBox(scene, "Brick", &floor.GetTransform(), centre, Vector3(1.0f, 0.5f, 1.0f))
                .SetLayer(kSandboxBricksLayer);
        }
    }
}

void BuildWalls(engine::Scene& scene)
{
    engine::SceneObject& walls = scene.CreateObject("Walls");
    engine::Transform* parent = &walls.GetTransform();
    // Half the floor plus half a wall, 5.25 here, puts the wall's inner face at 5, flush with the
    // floor's edge.
    const float halfX = kBricksAcross * 0.5f + kWallThickness * 0.5f;
    const float halfZ = kBricksDeep * 0.5f + kWallThickness * 0.5f;
    const float y = kWallHeight * 0.5f;
    // The north and south walls are longer by two thicknesses, 11 instead of 10, and so close the
    // corners; the east and west walls fit between them.
    const float acrossX = kBricksAcross + 2.0f * kWallThickness;
    UnitBox(scene, "Wall North", parent, Vector3(0, y, halfZ), Vector3(acrossX, kWallHeight, kWallThickness));
    UnitBox(scene, "Wall South", parent, Vector3(0, y, -halfZ),
            Vector3(acrossX, kWallHeight, kWallThickness));
    UnitBox(scene, "Wall East", parent, Vector3(halfX, y, 0),
            Vector3(kWallThickness, kWallHeight, kBricksDeep));
    UnitBox(scene, "Wall West", parent, Vector3(-halfX, y, 0),
            Vector3(kWallThickness, kWallHeight, kBricksDeep));
    // The screen glass: its lower face at the top of the walls.
    UnitBox(scene, "Ceiling", nullptr, Vector3(0, kWallHeight + 0.1f, 0),
            Vector3(acrossX, 0.2f, kBricksDeep + 2.0f * kWallThickness));
}

void BuildCrates(engine::Scene& scene)
{
    // A height of 0.3 is half a crate's 0.6 side, so the crates start resting on the floor and do
    // not drop or get pushed out.
    const Vector3 places[] = {{-3.0f, 0.3f, 4.0f}, {2.5f, 0.3f, 5.0f}, {-2.0f, 0.3f, -3.0f},
                              {3.0f, 0.3f, -5.0f}, {0.5f, 0.3f, 6.5f}, {-4.0f, 0.3f, -6.5f}};
    engine::SceneObject& crates = scene.CreateObject("Crates");
    for (const Vector3& place : places)
    {
        UnitBox(scene, "Crate", &crates.GetTransform(), place, Vector3(0.6f))
            .AddComponent<engine::Rigidbody>();
    }
}

// Returns the body because BuildGravityer needs it for the overlay. The body is created before the
// components that take its address.
engine::Rigidbody& BuildPlayer(engine::Scene& scene)
{
    engine::SceneObject& player = scene.CreateObject("Player");
    player.GetTransform().SetPosition(Vector3(0.0f, kBallRadius, 0.0f));
    player.AddComponent<engine::SphereCollider>().SetRadius(kBallRadius);
    auto& body = player.AddComponent<engine::Rigidbody>();
    // Sweeps the ball along its path, so a fast one does not skip through a thin obstacle between
    // two steps.
    body.SetContinuousCollision(true);
    // Resting against a wall under a steady tilt it must still answer the next push at once.
    body.SetSleepingAllowed(false);
    player.AddComponent<CollisionManager>(&body);

    PlayerJump::Settings jump;
    jump.m_tr = &player.GetTransform();
    jump.m_rb = &body;
    // Only the floor's bricks carry this layer, so walls and crates do not count as ground for the
    // hop.
    jump.m_bricksLayerMask = engine::LayerMask::Of(kSandboxBricksLayer);
    // 0.3 in all: from the ball's centre this reaches 0.05 below its underside, enough to find the
    // floor it rests on.
    jump.m_rayLength = kBallRadius + 0.05f;
    jump.m_magnitudeClampedMax = 1.0f;
    jump.m_forceMode = engine::ForceMode::Impulse;
    player.AddComponent<PlayerJump>(jump);
    // Left empty here; DressSandbox hangs the ball's mesh on it.
    scene.CreateObject("Graphics", &player.GetTransform());
    return body;
}

void BuildGravityer(engine::Scene& scene, engine::Rigidbody& playerBody)
{
    engine::SceneObject& object = scene.CreateObject("Gravityer");
    Gravityer::Settings gravity;
    gravity.m_functionType = Gravityer::FunctionType::YRelativeToTerminal;
    // Created before the overlay, which is given its address.
    auto& gravityer = object.AddComponent<Gravityer>(gravity);

    IMGUI::Settings overlay;
    overlay.m_position = engine::Vector2(12.0f, 12.0f);
    overlay.m_gravityer = &gravityer;
    overlay.m_playerRb = &playerBody;
    object.AddComponent<IMGUI>(overlay);
}

} // namespace

void BuildSandbox(engine::Scene& scene)
{
    engine::Engine& engine = scene.GetEngine();
    if (auto* physics = engine.GetService<engine::PhysicsService>();
        physics != nullptr && physics->Layers().NameToLayer("Bricks") < 0)
    {
        // Reached only when no layer has the name yet, so building the scene again leaves the
        // layer table alone.
        physics->Layers().SetLayerName(kSandboxBricksLayer, "Bricks");
    }
    // In the game the boot sequence switches the gyroscope on; the sandbox has no boot.
    if (auto* input = engine.GetService<engine::InputService>(); input != nullptr && input->HasGyroscope())
    {
        input->SetGyroEnabled(true);
    }
    BuildFloor(scene);
    BuildWalls(scene);
    BuildCrates(scene);
    engine::Rigidbody& playerBody = BuildPlayer(scene);
    BuildGravityer(scene, playerBody);
    // Last, because it reads the finished children, their sizes and their positions.
    DressSandbox(scene);
}

// Stores the builder under the scene's name; no objects are created until the registry calls it.
void RegisterSandboxScene(engine::Engine& engine)
{
    engine.GetSceneRegistry().Register(kSandboxSceneName, &BuildSandbox);
}

} // namespace Gribo
