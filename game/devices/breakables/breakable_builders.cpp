/*
 * Assembles devices under a root object from models, box colliders, bodies, sounds and
 * controllers. Settings passed in hold the tuning values; a builder fills in references to the
 * objects it has just made and adds the device's behaviour last, so that it receives complete
 * settings. The helpers at the top make the shared components, and MakeDebris sets up the
 * collision layer for the chunks of both the wall and the moving cube. Positions are relative to
 * the parent, apart from the moving cube's far end.
 */
#include "game/devices/breakables/breakable_builders.h"

#include "engine/anim/animation_service.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/devices/breakables/breakable_looks.h"
#include "game/devices/breakables/moving_cube_2_faces.h"
#include "game/devices/breakables/wall_destruction_chunk.h"
#include "game/devices/model_look.h"
#include "game/levels/level_bricks.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Gribo {
namespace {

using engine::Vector3;

// The source stays silent until something plays it. Without an audio service it is still added and
// returned, only with no clip set, so callers can store it either way.
engine::AudioSource& Sound(engine::SceneObject& object, const char* clip)
{
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("Game");
    if (auto* audio = object.GetEngine().GetService<engine::AudioService>())
    {
        source.SetClip(audio->Bank().Clip(clip));
    }
    return source;
}

// Follows the same pattern as Sound: the animator is returned even when there is no animation
// service to find its controller.
engine::Animator& Controller(engine::SceneObject& object, const char* name)
{
    auto& animator = object.AddComponent<engine::Animator>();
    if (auto* animation = object.GetEngine().GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController(name));
    }
    return animator;
}

// For parts moved by script or animation: a kinematic body pushes others but is not itself driven
// by forces or gravity.
engine::Rigidbody& Kinematic(engine::SceneObject& object)
{
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    return body;
}

// Loose chunks fly and tumble against the floor, the walls and one another, but pass through the
// ball and the level's movers, so debris never blocks the way nor knocks the ball off its line.
void MakeDebris(engine::SceneObject& chunk)
{
    chunk.SetLayer(kDebrisLayer);
    if (auto* physics = chunk.GetEngine().GetService<engine::PhysicsService>())
    {
        // A negative index means no layer bears the name yet, so the first chunk sets it and later
        // ones leave it alone.
        if (physics->Layers().NameToLayer(kDebrisLayerName) < 0)
        {
            physics->Layers().SetLayerName(kDebrisLayer, kDebrisLayerName);
        }
        // The debris row is written again for every chunk, which changes nothing after the first.
        // Bricks and debris pass false for ignore, the other layers true.
        for (int layer = 0; layer < 32; ++layer)
        {
            const bool solid = layer == kDebrisLayer || layer == kLevelBricksLayer;
            physics->IgnoreLayerCollision(kDebrisLayer, layer, !solid);
        }
    }
}

// Rounds to the nearest whole number of chunks, but at least one: 1.2 / 0.5 = 2.4 gives 2, while
// 0.2 / 0.5 = 0.4 rounds to 0 and is raised to 1. The chunk length must not be zero.
int Pieces(float length, float chunk)
{
    return std::max(1, static_cast<int>(std::lround(length / chunk)));
}

} // namespace

// Builds the wall twice in the same space, whole and in chunks, with a slightly larger trigger
// around both. The three are siblings under the root, so each can be switched without affecting
// the others.
WallDestruction& AddBreakableWall(engine::SceneObject& root, const engine::Vector2& size, float height,
                                  float chunkSize, float chunkScale, WallDestruction::Settings settings)
{
    engine::Scene& scene = root.GetScene();
    engine::SceneObject& wallOk = looks::Piece(root, "WallOk", Vector3(0.0f, height * 0.5f, 0.0f));
    devices::AddModel(wallOk.GetTransform(), "breakable_wall", Vector3(size.x, height, size.y),
                      Vector3(0.0f, -height * 0.5f, 0.0f));
    wallOk.AddComponent<engine::BoxCollider>().SetSize(Vector3(size.x, height, size.y));

    engine::SceneObject& broken = scene.CreateObject("WallDestroyed", &root.GetTransform());
    const int nx = Pieces(size.x, chunkSize);
    const int ny = Pieces(height, chunkSize);
    const int nz = Pieces(size.y, chunkSize);
    // Dividing by the rounded counts makes the cells fill the wall exactly, whatever chunk size
    // was asked for: a wall 2 by 0.5 and 1 high with chunkSize 0.5 gives 4 x 2 x 1 cells, each 0.5
    // on a side.
    const Vector3 piece(size.x / nx, height / ny, size.y / nz);
    for (int ix = 0; ix < nx; ++ix)
    {
        for (int iy = 0; iy < ny; ++iy)
        {
            for (int iz = 0; iz < nz; ++iz)
            {
                // The centre of a cell: x and z are centred on the root, y starts at the floor. In
                // the same wall, ix = 0 gives x = -1 + 0.5 * 0.5 = -0.75 and iy = 0 gives y =
                // 0.25.
                const Vector3 at(-size.x * 0.5f + piece.x * (ix + 0.5f), piece.y * (iy + 0.5f),
                                 -size.y * 0.5f + piece.z * (iz + 0.5f));
                engine::SceneObject& chunk =
                    looks::Piece(broken, "Chunk " + std::to_string(settings.m_chunksRB.size()), at);
                // Four percent smaller than the cell, so neighbouring boxes start with a gap
                // between them.
                devices::AddModel(chunk.GetTransform(), "wall_chunk", piece * 0.96f);
                chunk.AddComponent<engine::BoxCollider>().SetSize(piece * 0.96f);
                auto& body = chunk.AddComponent<engine::Rigidbody>();
                body.SetMass(0.2f);
                MakeDebris(chunk);
                chunk.AddComponent<WallDestructionChunk>(WallDestructionChunk::Settings{chunkScale, {}});
                settings.m_chunksRB.emplace_back(body);
            }
        }
    }
    // Starts inactive, since the chunks overlap the intact wall's collider.
    broken.SetActive(false);

    engine::SceneObject& volume = scene.CreateObject("SmashVolume", &root.GetTransform());
    volume.GetTransform().SetLocalPosition(Vector3(0.0f, height * 0.5f, 0.0f));
    auto& trigger = volume.AddComponent<engine::BoxCollider>();
    // The reach is added on both sides: a wall 2 long gets a trigger 2.3 long, so a ball rolling
    // up enters it before touching the solid box. The height is not extended.
    trigger.SetSize(Vector3(size.x + 2.0f * kWallReach, height, size.y + 2.0f * kWallReach));
    trigger.SetTrigger(true);

    settings.m_trigger = trigger;
    settings.m_triggerGo = volume;
    settings.m_wallOk = wallOk;
    settings.m_wallDestroyed = broken;
    // Sits on the root, so switching off either form of the wall does not switch off the source.
    settings.m_audioSource = Sound(root, "smash");
    return root.AddComponent<WallDestruction>(std::move(settings));
}

// The two ends are siblings of the cube, not its children, so they stay put when the cube moves.
// The solid part and the chunks hang under the cube and are carried along.
MovingCube& AddMovingCube(engine::SceneObject& root, float size, const Vector3& travel, float chunkScale,
                          MovingCube::Settings settings)
{
    engine::Scene& scene = root.GetScene();
    engine::SceneObject& endA = scene.CreateObject("EndA", &root.GetTransform());
    endA.GetTransform().SetLocalPosition(Vector3(0.0f, size * 0.5f, 0.0f));
    engine::SceneObject& endB = scene.CreateObject("EndB", &root.GetTransform());
    // Set in world space, so a rotated root would not turn the travel. With size 0.8, a root at
    // the origin and travel (3, 0, 0), the ends are (0, 0.4, 0) and (3, 0.4, 0).
    endB.GetTransform().SetPosition(endA.GetTransform().Position() + travel);

    engine::SceneObject& cube = scene.CreateObject("Cube", &root.GetTransform());
    cube.GetTransform().SetLocalPosition(endA.GetTransform().LocalPosition());
    Kinematic(cube);
    engine::SceneObject& main = looks::Piece(cube, "Main", Vector3(0.0f));
    devices::AddModel(main.GetTransform(), "moving_cube", Vector3(size));
    auto& solid = main.AddComponent<engine::BoxCollider>();
    solid.SetSize(Vector3(size));

    // The chunks follow the cube until the smash frees them.
    engine::SceneObject& chunks = scene.CreateObject("Chunks", &cube.GetTransform());
    const float half = size * 0.25f;
    for (int i = 0; i < 8; ++i)
    {
        // The three bits of i pick the sign on x, y and z, which covers each of the eight corners
        // once. With size 0.8, half is 0.2 and i = 5 gives (0.2, -0.2, 0.2).
        const Vector3 at((i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half);
        engine::SceneObject& chunk = looks::Piece(chunks, "Chunk " + std::to_string(i), at);
        devices::AddModel(chunk.GetTransform(), "cube_chunk", Vector3(size * 0.48f));
        chunk.AddComponent<engine::BoxCollider>().SetSize(Vector3(size * 0.48f));
        auto& body = chunk.AddComponent<engine::Rigidbody>();
        body.SetMass(0.2f);
        MakeDebris(chunk);
        chunk.AddComponent<MovingCube2Faces>(MovingCube2Faces::Settings{chunkScale, {}, {}});
        settings.m_rigidbodies.emplace_back(body);
    }
    // Inactive at first because the chunks fill the same space as the solid cube.
    chunks.SetActive(false);

    settings.m_pA = endA.GetTransform();
    settings.m_pB = endB.GetTransform();
    settings.m_tr = cube.GetTransform();
    settings.m_collider = solid;
    settings.m_chuncksParent = chunks;
    settings.m_mainObject = main;
    settings.m_audioSource = Sound(cube, "smash");
    return root.AddComponent<MovingCube>(std::move(settings));
}

TurningCubeStep& AddTurningStep(engine::SceneObject& root, const engine::Vector2& size,
                                const TurningCubeStep::Settings& settings)
{
    constexpr float kThickness = 0.3f;
    engine::SceneObject& step = root.GetScene().CreateObject("Step", &root.GetTransform());
    // Lowering the centre by half the thickness, 0.15, brings the top face level with the root.
    step.GetTransform().SetLocalPosition(Vector3(0.0f, -kThickness * 0.5f, 0.0f));
    Kinematic(step);
    // The model is 0.3 thick already; it stretches to the plank's length and width.
    devices::AddModel(step.GetTransform(), "turning_step", Vector3(size.x, 1.0f, size.y));
    step.AddComponent<engine::BoxCollider>().SetSize(Vector3(size.x, kThickness, size.y));
    // The caller's settings are const, so the transform goes into a copy.
    TurningCubeStep::Settings withTransform = settings;
    withTransform.m_tr = step.GetTransform();
    return root.AddComponent<TurningCubeStep>(withTransform);
}

TurningCubeSide& AddTurningFace(engine::SceneObject& root, float size)
{
    engine::SceneObject& cube = looks::Piece(root, "Cube", Vector3(0.0f, size * 0.5f, 0.0f));
    const devices::ModelLook look = devices::AddModel(cube.GetTransform(), "turning_face", Vector3(size),
                                                      Vector3(0.0f, -size * 0.5f, 0.0f));
    auto& solid = cube.AddComponent<engine::BoxCollider>();
    solid.SetSize(Vector3(size));
    // The animated face: the controller turns the child named Face about its x axis.
    engine::SceneObject& hinge = looks::Piece(cube, "Hinge", Vector3(0.0f, size * 0.5f + 0.01f, 0.0f));
    // For size 0.8 the hinge sits 0.41 above the cube's centre, 0.01 clear of its top, so the face
    // does not share a plane with it.
    engine::SceneObject& face = looks::Piece(hinge, "Face", Vector3(0.0f));
    devices::TakeNode(look, "Face", face.GetTransform());
    TurningCubeSide::Settings settings;
    settings.m_animator = Controller(hinge, "turning_face");
    settings.m_collider = solid;
    return root.AddComponent<TurningCubeSide>(settings);
}

GameHammer& AddGameHammer(engine::SceneObject& root, float length, GameHammer::Settings settings)
{
    // The pivot's height lets the head, struck down, just reach the top of a ball on the floor.
    constexpr float kPivotHeight = 0.7f;
    const devices::ModelLook look = devices::AddModel(root.GetTransform(), "game_hammer");
    engine::SceneObject& post = looks::Piece(root, "Post", Vector3(0.0f, kPivotHeight * 0.5f, 0.0f));
    post.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.28f, kPivotHeight, 0.28f));

    // The controller turns the child named Arm about its x axis: up at rest, down along +z.
    engine::SceneObject& pivot = root.GetScene().CreateObject("Pivot", &root.GetTransform());
    pivot.GetTransform().SetLocalPosition(Vector3(0.0f, kPivotHeight, 0.0f));
    engine::SceneObject& arm = root.GetScene().CreateObject("Arm", &pivot.GetTransform());
    Kinematic(arm);
    // The model's handle (1 m) and head, moved onto the arm that swings and fitted to its length.
    if (engine::SceneObject* handle = devices::TakeNode(look, "Handle", arm.GetTransform(), false))
    {
        // Centred halfway and stretched by length, the handle runs from the pivot to the head. If
        // the node is not found, only this look is skipped and the colliders are still built.
        handle->GetTransform().SetLocalPosition(Vector3(0.0f, length * 0.5f, 0.0f));
        handle->GetTransform().SetLocalScale(Vector3(1.0f, length, 1.0f));
    }
    // A child at the arm's far end, so it swings with the arm; with length 1 it stands 1.7 above
    // the root at rest.
    engine::SceneObject& head = looks::Piece(arm, "Head", Vector3(0.0f, length, 0.0f));
    head.GetTransform().SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
    if (engine::SceneObject* headLook = devices::TakeNode(look, "Head", head.GetTransform(), false))
    {
        headLook->GetTransform().SetLocalPosition(Vector3(0.0f));
        headLook->GetTransform().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    auto& headCollider = head.AddComponent<engine::BoxCollider>();
    // The quarter turn about x lays the box's 0.45 side along the arm's z axis, the way the head
    // swings.
    headCollider.SetSize(Vector3(0.4f, 0.45f, 0.4f));

    settings.m_animator = Controller(pivot, "hammer");
    settings.m_colliderHead = headCollider;
    settings.m_parentOfColliders = arm.GetTransform();
    return root.AddComponent<GameHammer>(settings);
}

ManureBox& AddManureBox(engine::SceneObject& root, const engine::Vector2& size, ManureBox::Settings settings)
{
    constexpr float kRim = 0.12f;
    constexpr float kRimHeight = 0.18f;
    struct Side
    {
        const char* node;
        float x, z, sizeX, sizeZ;
    };
    const Side sides[4] = {{"Rim_N", 0.0f, size.y * 0.5f, size.x, kRim},
                           {"Rim_S", 0.0f, -size.y * 0.5f, size.x, kRim},
                           {"Rim_E", size.x * 0.5f, 0.0f, kRim, size.y},
                           {"Rim_W", -size.x * 0.5f, 0.0f, kRim, size.y}};
    // The model's rims and floor are made for a 1 m box: each is moved onto its collider and
    // stretched along its length only.
    const devices::ModelLook look = devices::AddModel(root.GetTransform(), "manure_box");
    const auto fit = [&look](const char* node, engine::SceneObject& onto, const Vector3& scale) {
        if (engine::SceneObject* part = devices::TakeNode(look, node, onto.GetTransform(), false))
        {
            part->GetTransform().SetLocalPosition(Vector3(0.0f));
            part->GetTransform().SetLocalScale(scale);
        }
    };
    for (const Side& side : sides)
    {
        engine::SceneObject& rim = looks::Piece(root, "Rim", Vector3(side.x, kRimHeight * 0.5f, side.z));
        // Picks the axis to stretch: in a box of 2 by 3, Rim_N scales by (2, 1, 1) and Rim_E by
        // (1, 1, 3). This relies on sides longer than the 0.12 rim width; the level check asks for
        // at least 0.25.
        const bool alongX = side.sizeX > side.sizeZ;
        fit(side.node, rim, alongX ? Vector3(side.sizeX, 1.0f, 1.0f) : Vector3(1.0f, 1.0f, side.sizeZ));
        rim.AddComponent<engine::BoxCollider>().SetSize(Vector3(side.sizeX, kRimHeight, side.sizeZ));
    }
    engine::SceneObject& manure = looks::Piece(root, "Manure", Vector3(0.0f, 0.02f, 0.0f));
    fit("Manure", manure, Vector3(size.x - kRim, 1.0f, size.y - kRim));
    auto& floor = manure.AddComponent<engine::BoxCollider>();
    // The rims are centred on the rectangle's edges, so taking off one rim width makes the floor
    // meet their inner faces: 2 wide gives 1.88, from -0.94 to 0.94.
    floor.SetSize(Vector3(size.x - kRim, 0.04f, size.y - kRim));

    engine::SceneObject& splash = root.GetScene().CreateObject("Splash", &root.GetTransform());
    settings.m_collider = floor;
    settings.m_particlesTransform = splash.GetTransform();
    settings.m_particleSystem = looks::AddSplash(splash);
    return root.AddComponent<ManureBox>(settings);
}

} // namespace Gribo
