/*
 * Gives the player's ball its sounds, dust, wall marks and bumper reaction by adding configured
 * behaviours to it. AddPlayerFeel runs the steps on a rig whose player, body and effects object
 * must already exist. One table of surfaces feeds the knocks, the rolling loops and the dust, so
 * the three agree on which tags count. The knock and rolling sources hang on the effects object,
 * while dust and marks get scene objects of their own and so do not move with the ball.
 */
#include "game/feel/feel_rig.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/feel/audio_at_contact.h"
#include "game/feel/audio_ref.h"
#include "game/feel/bumper_control.h"
#include "game/feel/particles_quad.h"
#include "game/feel/particles_quad_manager.h"
#include "game/feel/rolling.h"
#include "game/feel/speed_particles.h"
#include "game/feel/super_object_pool.h"
#include "game/levels/level_bricks.h"
#include "game/levels/level_build.h"
#include "game/player/player_tags.h"
#include "game/prefabs/level_rig.h"

#include <array>
#include <string>

namespace Gribo::feel {
namespace {

using engine::Color;
using engine::Vector3;

// One row per surface tag: the tag is what the behaviours match on, and the two sound names are
// looked up in the audio bank. A new surface needs a row here and a larger array size, and then
// gets a knock, a loop and dust without further code.
struct Surface
{
    const char* m_tag;
    const char* m_knock;
    const char* m_rolling;
    Color m_dust;
};

// The bricks' surfaces: each knocks and rolls with its own sound and throws dust of its colour.
constexpr std::array<Surface, 6> kSurfaces = {{
    {"grass", "knock_grass", "rolling_grass", Color(0.45f, 0.78f, 0.35f, 1.0f)},
    {"stone", "knock_stone", "rolling_stone", Color(0.75f, 0.74f, 0.72f, 1.0f)},
    {"wood", "knock_wood", "rolling_wood", Color(0.78f, 0.56f, 0.34f, 1.0f)},
    {"metal", "knock_metal", "rolling_metal", Color(1.0f, 0.85f, 0.4f, 1.0f)},
    {"sand", "knock_sand", "rolling_sand", Color(0.92f, 0.82f, 0.55f, 1.0f)},
    {"ice", "knock_ice", "rolling_ice", Color(0.8f, 0.95f, 1.0f, 1.0f)},
}};

// The box's side walls; the glass (the ceiling) has its own touch sound.
constexpr std::array<const char*, 4> kSideWalls = {"Left", "Right", "Far", "Near"};

constexpr float kKnockFullSpeed = 4.0f;
constexpr float kRollSilentSpeed = 0.15f;
constexpr float kRollFullSpeed = 5.0f;
constexpr float kRollVolume = 0.9f;
constexpr int kWallMarks = 24;

// Gives null when there is no audio service, so the rig can still be built without sound; callers
// put the result straight into their settings.
engine::ClipPtr Clip(engine::Engine& engine, const char* name)
{
    auto* audio = engine.GetService<engine::AudioService>();
    return audio != nullptr ? audio->Bank().Clip(name) : nullptr;
}

// Sources start silent by default so that nothing sounds as the level loads; AddRolling switches
// play on awake back on for its loop.
engine::AudioSource& Source(engine::SceneObject& object)
{
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("Game");
    return source;
}

engine::ParticleSystem& AddDust(engine::Scene& scene, engine::Transform& parent, const Surface& surface)
{
    engine::SceneObject& object = scene.CreateObject(std::string("Dust ") + surface.m_tag, &parent);
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.m_main.m_duration = 0.3f;
    system.m_main.m_loop = false;
    system.m_main.m_playOnAwake = false;
    system.m_main.m_startLifetime = engine::MinMaxFloat(0.25f, 0.5f);
    // Negative speeds send the particles backwards along the cone's direction.
    system.m_main.m_startSpeed = engine::MinMaxFloat(-2.5f, -1.0f);
    system.m_main.m_startSize = engine::MinMaxFloat(0.04f, 0.09f);
    system.m_main.m_startColor = engine::MinMaxColor(surface.m_dust);
    system.m_main.m_gravityModifier = 0.5f;
    system.m_main.m_simulationSpace = engine::ParticleSpace::World;
    // The cap equals the size of the single burst below. With a rate of zero that burst is the
    // only emission, so each play throws up to 14 particles and then ends, as looping is off.
    system.m_main.m_maxParticles = 14;
    system.m_emission.m_rateOverTime = 0.0f;
    system.m_emission.m_bursts = {engine::ParticleBurst{0.0f, engine::MinMaxFloat(14.0f), 1, 0.01f}};
    system.m_shape.m_shape = engine::ParticleShape::Cone;
    system.m_shape.m_radius = 0.05f;
    system.m_castShadows = false;
    return system;
}

void AddKnocks(engine::Scene& scene, prefabs::LevelRig& rig, engine::SceneObject& effects)
{
    engine::Engine& engine = scene.GetEngine();
    AudioAtContact::Settings knocks;
    for (const Surface& surface : kSurfaces)
    {
        knocks.m_audioAndTags.push_back({surface.m_tag, Clip(engine, surface.m_knock)});
    }
    // The knocks play from a source on the effects object itself, separate from the rolling loop's
    // source, so a change of clip, volume or pitch on one leaves the other alone.
    knocks.m_audioSource = Source(effects);
    knocks.m_audioSourcePitch = engine::Vector2(0.9f, 1.1f);
    knocks.m_rb = rig.m_playerBody;
    knocks.m_velocityMagnitudeMax = kKnockFullSpeed;
    rig.m_player->AddComponent<AudioAtContact>(std::move(knocks));

    const engine::ClipPtr wallKnock = Clip(engine, "knock_boundary");
    // The walls are found by path under the boundaries object, which is why the world box has to
    // be built first. A wall that is missing or has no collider is skipped without a message. The
    // four share the one clip looked up above.
    for (const char* wall : kSideWalls)
    {
        engine::SceneObject* object = scene.FindObject(std::string(kWorldBoundariesTag) + "/" + wall);
        engine::Collider* collider = object != nullptr ? object->GetComponent<engine::Collider>() : nullptr;
        if (collider != nullptr)
        {
            object->AddComponent<AudioRef>(AudioRef::Settings{*collider, wallKnock, 0.0f});
        }
    }
}

void AddRolling(engine::Scene& scene, prefabs::LevelRig& rig, engine::SceneObject& effects)
{
    engine::Engine& engine = scene.GetEngine();
    engine::SceneObject& loop = scene.CreateObject("Rolling", &effects.GetTransform());
    auto& source = Source(loop);
    // Only the clip it starts with; the map filled below holds the loop for each surface tag.
    source.SetClip(Clip(engine, "rolling_stone"));
    source.SetLoop(true);
    // The loop plays from the start at zero volume, so it can be faded in by volume alone, with no
    // need to start the source when the ball begins to roll.
    source.SetVolume(0.0f);
    source.SetPlayOnAwake(true);
    Rolling::Settings rolling;
    rolling.m_audioSource = source;
    rolling.m_rb = rig.m_playerBody;
    rolling.m_velocityMagnitudeMin = kRollSilentSpeed;
    rolling.m_velocityMagnitudeMax = kRollFullSpeed;
    rolling.m_volumeMultiplier = kRollVolume;
    rolling.m_pitchOffset = 0.8f;
    rolling.m_pitchSize = 1.0f;
    for (const Surface& surface : kSurfaces)
    {
        rolling.m_surfaceLoops.emplace(surface.m_tag, Clip(engine, surface.m_rolling));
    }
    rig.m_player->AddComponent<Rolling>(std::move(rolling));
}

void AddSpeedParticles(engine::Scene& scene, prefabs::LevelRig& rig)
{
    // The bursts stay in the level where they were thrown; their resting place is the ball.
    engine::SceneObject& parent = scene.CreateObject("SpeedParticles");
    // Six surfaces give six SpeedParticles on the player, each with its own tag and its own dust
    // system, so a hit on one surface can throw only that surface's colour.
    for (const Surface& surface : kSurfaces)
    {
        SpeedParticles::Settings settings;
        settings.m_speedParticles = AddDust(scene, parent.GetTransform(), surface);
        settings.m_tag = surface.m_tag;
        settings.m_playerRb = rig.m_playerBody;
        settings.m_speedThreshold = 4.0f;
        settings.m_centerTr = rig.m_player->GetTransform();
        settings.m_distanceFromCenter = 0.15f;
        settings.m_countLimit = 0.6f;
        rig.m_player->AddComponent<SpeedParticles>(std::move(settings));
    }
}

void AddWallMarks(engine::Scene& scene, prefabs::LevelRig& rig)
{
    engine::SceneObject& poolObject = scene.CreateObject("SuperObjectPool");
    engine::SceneObject& marks = scene.CreateObject("WallMarks", &poolObject.GetTransform());
    // The template that the pool is given. It lies beside the WallMarks holder rather than inside
    // it, which keeps that holder free for the pool's use.
    engine::SceneObject& mark = scene.CreateObject("WallMark", &poolObject.GetTransform());
    auto& renderer = mark.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::MakeQuad(0.16f, 0.16f));
    auto material = engine::MakeUnlitMaterial("WallMark", Color(0.05f, 0.06f, 0.14f, 0.55f));
    material->SetTransparent(true);
    renderer.SetSharedMaterial(material);
    renderer.m_castShadows = false;
    renderer.m_receiveShadows = false;
    ParticlesQuad::Settings quad;
    // The quad's handles point at the object it sits on.
    quad.m_tr = mark.GetTransform();
    quad.m_go = mark;
    quad.m_speed = 0.8f;
    quad.m_scaleEnd = Vector3(0.05f, 0.05f, 1.0f);
    mark.AddComponent<ParticlesQuad>(quad);
    // Switched off before the pool receives it, so the template itself does not show as a stray
    // mark in the level.
    mark.SetActive(false);
    poolObject.AddComponent<SuperObjectPool>(std::vector<SOPObject>{
        SOPObject(SOPEnum::names::WallsParticles, mark, marks.GetTransform(), kWallMarks)});

    ParticlesQuadManager::Settings placer;
    // The masks of the two layers are joined bit by bit, so the bricks' layer and layer 0 both
    // count as walls.
    placer.m_wallsLayer =
        engine::LayerMask(engine::LayerMask::Of(kLevelBricksLayer).m_bits | engine::LayerMask::Of(0).m_bits);
    placer.m_counterWallCollisionLimit = 0.08f;
    rig.m_player->AddComponent<ParticlesQuadManager>(placer);
}

} // namespace

void AddPlayerFeel(LevelBuild& build, prefabs::LevelRig& rig)
{
    engine::Scene& scene = build.Scene();
    // Dereferenced without a test: the rig must have its effects object by the time this runs.
    engine::SceneObject& effects = *rig.m_playerEffects.Get();
    AddKnocks(scene, rig, effects);
    AddRolling(scene, rig, effects);
    AddSpeedParticles(scene, rig);
    BumperControl::Settings bumpers;
    // The same constant BuildBumper puts on its touch collider; sharing it keeps the two from
    // drifting apart.
    bumpers.m_tag = kBumperTag;
    bumpers.m_rb = rig.m_playerBody;
    bumpers.m_centerTr = rig.m_player->GetTransform();
    rig.m_player->AddComponent<BumperControl>(std::move(bumpers));
    AddWallMarks(scene, rig);
}

} // namespace Gribo::feel
