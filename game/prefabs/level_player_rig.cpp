// The player rig: the ball body with its contact relay, hop, character, transformations and
// respawn, plus the behaviours of the bases and respawn points the level file placed.
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/levels/level_bricks.h"
#include "game/levels/level_build.h"
#include "game/player/collision_manager.h"
#include "game/player/falling_reset_position.h"
#include "game/player/player_base.h"
#include "game/player/player_base_transformation.h"
#include "game/player/player_jump.h"
#include "game/player/player_state.h"
#include "game/player/player_tags.h"
#include "game/player/respawn_collision.h"
#include "game/player/respawn_point_ref.h"
#include "game/player/set_player_at_start.h"
#include "game/prefabs/level_frame_parts.h"
#include "game/prefabs/level_rig.h"
#include "game/prefabs/looks.h"
#include "game/prefabs/particles.h"
#include "game/scenes/ui_kit.h"

namespace Gribo::prefabs {
namespace {

using engine::Color;
using engine::Vector3;

// The collider, the jump ray and the heights at which graphics and respawn spots sit all derive
// from this radius, so changing it moves them together.
constexpr float kBallRadius = 0.25f;
// Turned into a spin limit by dividing by the radius: 5 / 0.25 gives 20 radians per second for a
// ball that rolls without slipping.
constexpr float kMaxRollSpeed = 5.0f;

// Gives null when there is no audio service, so the settings filled from it may carry a null clip.
engine::ClipPtr Clip(engine::Engine& engine, const char* name)
{
    auto* audio = engine.GetService<engine::AudioService>();
    return audio != nullptr ? audio->Bank().Clip(name) : nullptr;
}

// Adds a new source on each call and never reuses one. The three calls on the Effects object
// therefore give the transformation, the respawn and the fall a source each.
engine::AudioSource& Source(engine::SceneObject& object)
{
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("Game");
    return source;
}

// A base's pad: its renderer (slot 0 turns to the character's colour once discovered), its solid
// touch collider, its particles and the character's graphics waiting on it.
void AddBase(engine::Scene& scene, const BaseParts& base)
{
    engine::SceneObject& root = *base.m_root.Get();
    const PadLook look = MakeBaseLook(root.GetTransform(), base.m_character, base.m_discovery);
    // The graphics wait hidden above the pad, at 0.25 + 0.1 = 0.35 over its origin, until
    // something activates them.
    engine::SceneObject& graphics = MakeCharacterLook(root.GetTransform(), base.m_character);
    graphics.GetTransform().SetLocalPosition(Vector3(0.0f, kBallRadius + 0.1f, 0.0f));
    graphics.SetActive(false);

    // The collider sits on a child of its own because the tag goes with the object: kBaseTag is
    // the same tag that AddPlayerBehaviours hands to PlayerBaseTransformation. The box is not made
    // a trigger, so the ball really rests on it.
    engine::SceneObject& touch = scene.CreateObject("Touch", &root.GetTransform());
    touch.SetTag(kBaseTag);
    auto& box = touch.AddComponent<engine::BoxCollider>();
    // Flush with the floor: under a tilt the ball climbs no step, however low.
    box.SetCenter(Vector3(0.0f, -0.025f, 0.0f));
    // The box is 0.05 thick and its centre is 0.025 down, so its top lies at local height 0. A new
    // thickness needs the centre moved to half of it, or the pad becomes a step or a dip.
    box.SetSize(Vector3(1.0f, 0.05f, 1.0f));

    const Color color = CharacterColor(base.m_character);
    PlayerBase::Settings settings;
    settings.m_isForDiscovering = base.m_discovery;
    settings.m_tr = root.GetTransform();
    settings.m_meshRenderer = *look.m_root->GetComponent<engine::MeshRenderer>();
    settings.m_colliderCenter = box;
    // The material for a found base, meant for slot 0 of the pad's renderer as m_materialElement
    // says.
    settings.m_materialOk = engine::MakeLitMaterial("BaseFound", color, 0.6f);
    settings.m_materialElement = 0;
    settings.m_particleSystem = AddTransformBurst(root, color);
    settings.m_isColorChangedAtStart = true;
    settings.m_particlesColor = color;
    settings.m_characterToFind = base.m_character;
    settings.m_gameObjectAndTransform = GameObjectAndTransform{graphics, graphics.GetTransform()};
    settings.m_audioClipYes = Clip(scene.GetEngine(), "transform");
    // Not every pad look has a top part. Without one the quad settings keep their defaults and the
    // growing ground is left unused.
    if (look.m_top != nullptr)
    {
        settings.m_isUsingQuadGround = true;
        settings.m_quadTransform = look.m_top->GetTransform();
        settings.m_quadScaleStart = Vector3(0.3f);
        settings.m_quadScaleEnd = Vector3(2.2f);
        settings.m_growingSpeed = 1.5f;
    }
    root.AddComponent<PlayerBase>(std::move(settings));
}

// The hidden base that holds the graphics the level starts with.
PlayerBase& AddStartingBase(engine::Scene& scene, LevelRig& rig, engine::SceneObject*& graphicsOut)
{
    // Unlike the pads of AddBase, this base has no look, collider or sound: it only gives the
    // starting graphics an owner. The rig's start position, start character and bases parent must
    // be set before this runs.
    engine::SceneObject& root = scene.CreateObject("StartBase", &rig.m_bases.Get()->GetTransform());
    root.GetTransform().SetPosition(rig.m_playerStart);
    engine::SceneObject& graphics = MakeCharacterLook(root.GetTransform(), rig.m_startCharacter);
    graphics.SetActive(false);
    // Handed out so that BuildPlayerBody can pass the same graphics to PlayerState as the ones in
    // use at the start.
    graphicsOut = &graphics;
    PlayerBase::Settings settings;
    settings.m_isForStartingOnly = true;
    settings.m_tr = root.GetTransform();
    settings.m_characterToFind = rig.m_startCharacter;
    settings.m_gameObjectAndTransform = GameObjectAndTransform{graphics, graphics.GetTransform()};
    return root.AddComponent<PlayerBase>(std::move(settings));
}

// Every child of the points' parent becomes a respawn point; the start's comes first.
engine::Collider* AddRespawnPoints(engine::Scene& scene, LevelRig& rig)
{
    // Stays null if no child is the rig's start point, and that null then reaches RespawnCollision
    // as its m_baseStart.
    engine::Collider* start = nullptr;
    const Color off(0.55f, 0.6f, 0.72f, 1.0f);
    // The two materials are made once and shared by the points. In m_materials the off one has
    // index 0 and the on one index 1.
    const auto materialOff = engine::MakeLitMaterial("RespawnOff", off, 0.4f);
    const auto materialOn = engine::MakeLitMaterial("RespawnOn", ui::palette::kGo, 0.7f);
    // The Trigger and Spot objects are created under the child, not under the parent being walked,
    // so they neither disturb this loop nor get taken for respawn points.
    for (engine::Transform* child : rig.m_respawnPoints.Get()->GetTransform().Children())
    {
        engine::SceneObject& point = child->GetObject();
        const PadLook look = MakeRespawnPointLook(*child);
        engine::SceneObject& trigger = scene.CreateObject("Trigger", child);
        trigger.SetTag(kRespawnTag);
        auto& box = trigger.AddComponent<engine::BoxCollider>();
        // With its centre at 0.4 and a height of 0.8, the trigger spans local heights 0 to 0.8,
        // which holds the whole ball (0.5 across) as it rolls through.
        box.SetCenter(Vector3(0.0f, 0.4f, 0.0f));
        box.SetSize(Vector3(0.8f, 0.8f, 0.8f));
        box.SetTrigger(true);
        // Where the ball's centre goes on a respawn: one radius plus 0.02 above the point, 0.27 in
        // all, so that the ball does not start inside the floor. BuildPlayerBody lifts the first
        // start by the same amount.
        engine::SceneObject& spot = scene.CreateObject("Spot", child);
        spot.GetTransform().SetLocalPosition(Vector3(0.0f, kBallRadius + 0.02f, 0.0f));

        RespawnPointRef::Settings settings;
        settings.m_collider = box;
        settings.m_transform = spot.GetTransform();
        settings.m_meshRenderer = *look.m_root->GetComponent<engine::MeshRenderer>();
        settings.m_materials = {materialOff, materialOn};
        settings.m_graphicsTransform = look.m_top->GetTransform();
        settings.m_rotationSpeed = 120.0f;
        settings.m_particles = AddRespawnBurst(point);
        point.AddComponent<RespawnPointRef>(std::move(settings));
        // Compared by address: the start point is the very object that the rig remembers, whatever
        // its name or place.
        if (&point == rig.m_startRespawnPoint.Get())
        {
            start = &box;
        }
    }
    return start;
}

} // namespace

// Makes the ball and fills the rig's m_player, m_playerBody, m_playerState and m_playerEffects,
// which AddPlayerBehaviours later reads. The starting base comes first because PlayerState needs
// both that base and its graphics.
void BuildPlayerBody(LevelBuild& build, LevelRig& rig)
{
    engine::Scene& scene = build.Scene();
    engine::SceneObject* startGraphics = nullptr;
    PlayerBase& startBase = AddStartingBase(scene, rig, startGraphics);

    engine::SceneObject& player = scene.CreateObject("Player");
    rig.m_player = player;
    player.GetTransform().SetPosition(rig.m_playerStart + Vector3(0.0f, kBallRadius + 0.02f, 0.0f));
    auto& sphere = player.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(kBallRadius);
    // A little bounce: a hit on the glass is judged on the speed after the contact.
    sphere.SetMaterial(engine::PhysicsMaterial{0.6f, 0.35f});
    auto& body = player.AddComponent<engine::Rigidbody>();
    // A small ball at full speed could otherwise pass through thin colliders between two physics
    // steps.
    body.SetContinuousCollision(true);
    // A sleeping body is left out of the simulation until something wakes it, so a ball at rest is
    // kept awake.
    body.SetSleepingAllowed(false);
    // Free to roll fast on a long slope (5 m/s), fast enough to crack the glass if it flies then.
    body.SetMaxAngularVelocity(kMaxRollSpeed / kBallRadius);
    // Frozen on its start until play is released.
    body.SetKinematic(true);
    // Gravity is off as well as the body being kinematic, so clearing the kinematic flag alone
    // would leave the ball floating: both must be reversed when play starts.
    body.SetUseGravity(false);
    rig.m_playerBody = body;
    player.AddComponent<CollisionManager>(&body);

    PlayerJump::Settings jump;
    jump.m_tr = player.GetTransform();
    jump.m_rb = body;
    // The ray sees only the bricks' layer, so the ball's own collider cannot count as ground
    // unless it is put on that layer too.
    jump.m_bricksLayerMask = engine::LayerMask::Of(kLevelBricksLayer);
    // Measured from the ball's centre, 0.25 + 0.05 = 0.30 reaches 0.05 past its surface: enough to
    // find a brick it rests on, not one it has clearly left.
    jump.m_rayLength = kBallRadius + 0.05f;
    jump.m_magnitudeClampedMax = 1.0f;
    jump.m_forceMode = engine::ForceMode::Impulse;
    player.AddComponent<PlayerJump>(jump);

    // Character graphics get a parent of their own under the ball, apart from the Effects object
    // made below.
    engine::SceneObject& graphicsParent = scene.CreateObject("Graphics", &player.GetTransform());
    PlayerState::Settings state;
    state.m_parentGraphicsTransform = graphicsParent.GetTransform();
    state.m_state = rig.m_startCharacter;
    state.m_playerBaseAtStart = startBase;
    // The pointer is set by AddStartingBase on its only path, so it is not null here. The graphics
    // are still inactive and still lie under StartBase at this moment.
    state.m_playerGraphics = GameObjectAndTransform{*startGraphics, startGraphics->GetTransform()};
    rig.m_playerState = player.AddComponent<PlayerState>(std::move(state));
    rig.m_playerEffects = scene.CreateObject("Effects", &player.GetTransform());
}

// Runs after BuildPlayerBody, whose player and effects objects are dereferenced here, and after
// the bases' builds, since m_baseParts is read once and a base added later would get no behaviour.
// Respawn points are made before RespawnCollision because it takes the start's collider, and
// FallingResetPosition comes later still because it takes RespawnCollision.
void AddPlayerBehaviours(LevelBuild& build, LevelRig& rig)
{
    engine::Scene& scene = build.Scene();
    engine::Engine& engine = scene.GetEngine();
    for (const BaseParts& base : rig.m_baseParts)
    {
        AddBase(scene, base);
    }
    engine::Collider* startPoint = AddRespawnPoints(scene, rig);
    engine::SceneObject& player = *rig.m_player.Get();
    engine::SceneObject& effects = *rig.m_playerEffects.Get();

    PlayerBaseTransformation::Settings transformation;
    transformation.m_colliderBaseTag = kBaseTag;
    transformation.m_playerState = rig.m_playerState;
    transformation.m_particleSystem = AddTransformBurst(effects, Color(1.0f));
    transformation.m_audioSource = Source(effects);
    player.AddComponent<PlayerBaseTransformation>(std::move(transformation));

    RespawnCollision::Settings respawn;
    respawn.m_respawnPointTag = kRespawnTag;
    respawn.m_baseStart = startPoint;
    respawn.m_parentRespawnPoints = rig.m_respawnPoints.Get()->GetTransform();
    respawn.m_audioClip = Clip(engine, "switch_on");
    respawn.m_audioSource = Source(effects);
    respawn.m_pitch = 1.2f;
    auto& respawnCollision = player.AddComponent<RespawnCollision>(std::move(respawn));

    // Made ahead of the settings because they need both the particle system and the transform of
    // the object that carries it.
    engine::ParticleSystem& puff = AddPuff(effects);
    FallingResetPosition::Settings falling;
    falling.m_tr = player.GetTransform();
    falling.m_rb = rig.m_playerBody;
    falling.m_fallingParticles = puff;
    falling.m_fallingParticlesTransform = puff.GetObject().GetTransform();
    falling.m_respawnCollision = respawnCollision;
    falling.m_audioClipDisappear = Clip(engine, "respawn_puff");
    falling.m_audioSource = Source(effects);
    // A pair of pitch bounds, from 0.9 to 1.1, unlike the single pitch of 1.2 given to the respawn
    // sound above.
    falling.m_audioSourcePitch = engine::Vector2(0.9f, 1.1f);
    player.AddComponent<FallingResetPosition>(std::move(falling));

    SetPlayerAtStart::Settings start;
    start.m_rb = rig.m_playerBody;
    player.AddComponent<SetPlayerAtStart>(start);
}

} // namespace Gribo::prefabs
