/*
 * Sets up the one-shot particle effects for coins, portals, respawns, puffs and transformations.
 * Each public function fills a BurstDesc with what differs from the defaults and passes it to
 * AddBurst, which hangs a new child object with a particle system under the parent. Nothing plays
 * on creation: the caller keeps the returned reference and starts the effect when it is needed.
 */
#include "game/prefabs/particles.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"

#include <algorithm>
#include <string>

namespace Gribo::prefabs {
namespace {

using engine::Color;
using engine::Vector3;

// What varies between the effects. A field left unset keeps its default here, so changing a
// default alters those effects that rely on it; the coin burst, for one, takes its lifetime,
// speed, size and shape from here.
struct BurstDesc
{
    const char* m_name = "Burst";
    int m_count = 12;
    float m_lifetime = 0.6f;
    engine::MinMaxFloat m_speed{1.0f, 2.5f};
    engine::MinMaxFloat m_size{0.08f, 0.14f};
    engine::MinMaxColor m_color;
    // Positive pulls the particles down, negative lets them rise.
    float m_gravity = 0.0f;
    engine::ParticleShape m_shape = engine::ParticleShape::Sphere;
    float m_radius = 0.2f;
    Vector3 m_offset{0.0f, 0.3f, 0.0f};
};

engine::ParticleSystem& AddBurst(engine::SceneObject& parent, const BurstDesc& desc)
{
    engine::SceneObject& object = parent.GetScene().CreateObject(desc.m_name, &parent.GetTransform());
    object.GetTransform().SetLocalPosition(desc.m_offset);
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.m_main.m_duration = desc.m_lifetime;
    system.m_main.m_loop = false;
    system.m_main.m_playOnAwake = false;
    // Lifetimes spread from 70 to 100 percent, so the particles do not vanish together: 1.2
    // seconds gives 0.84 to 1.2. As all start at time 0, none outlasts the duration set above.
    system.m_main.m_startLifetime = engine::MinMaxFloat(desc.m_lifetime * 0.7f, desc.m_lifetime);
    system.m_main.m_startSpeed = desc.m_speed;
    system.m_main.m_startSize = desc.m_size;
    system.m_main.m_startColor = desc.m_color;
    system.m_main.m_gravityModifier = desc.m_gravity;
    // Particles already in the air stay on their own paths when the parent moves on.
    system.m_main.m_simulationSpace = engine::ParticleSpace::World;
    // The cap is exactly one burst, so it must grow with the count or part of the burst would be
    // missing.
    system.m_main.m_maxParticles = desc.m_count;
    // No steady stream: all particles come from the single burst at time 0.
    system.m_emission.m_rateOverTime = 0.0f;
    system.m_emission.m_bursts = {
        engine::ParticleBurst{0.0f, engine::MinMaxFloat(static_cast<float>(desc.m_count)), 1, 0.01f}};
    system.m_shape.m_shape = desc.m_shape;
    system.m_shape.m_radius = desc.m_radius;
    system.m_colorOverLifetimeEnabled = true;
    // The fade is built from the upper end of the colour range. It holds until 70 percent of a
    // particle's life, then only alpha falls to zero; a particle living 1 second starts to fade at
    // 0.7.
    const Color start = desc.m_color.m_max;
    system.m_colorOverLifetime.m_keys = {
        {0.0f, start}, {0.7f, start}, {1.0f, Color(engine::Vector3(start), 0.0f)}};
    system.m_castShadows = false;
    return system;
}

} // namespace

engine::ParticleSystem& AddCoinBurst(engine::SceneObject& parent, int points)
{
    BurstDesc desc;
    desc.m_name = "CoinBurst";
    // Six particles per point and never fewer than six: 3 points give 18, while 0 or a negative
    // value still gives 6.
    desc.m_count = std::max(6, points * 6);
    desc.m_color = engine::MinMaxColor(Color(1.0f, 0.85f, 0.3f, 1.0f), Color(1.0f, 0.97f, 0.7f, 1.0f));
    desc.m_gravity = 0.4f;
    return AddBurst(parent, desc);
}

engine::ParticleSystem& AddPortalBurst(engine::SceneObject& parent)
{
    BurstDesc desc;
    desc.m_name = "PortalBurst";
    desc.m_count = 40;
    desc.m_lifetime = 1.2f;
    desc.m_speed = engine::MinMaxFloat(0.6f, 1.6f);
    desc.m_color = engine::MinMaxColor(Color(0.6f, 0.45f, 1.0f, 1.0f), Color(0.9f, 0.8f, 1.0f, 1.0f));
    desc.m_gravity = -0.15f;
    desc.m_shape = engine::ParticleShape::Circle;
    desc.m_radius = 0.45f;
    desc.m_offset = Vector3(0.0f, 0.45f, 0.0f);
    return AddBurst(parent, desc);
}

engine::ParticleSystem& AddRespawnBurst(engine::SceneObject& parent)
{
    BurstDesc desc;
    desc.m_name = "RespawnBurst";
    desc.m_count = 24;
    desc.m_lifetime = 0.8f;
    desc.m_speed = engine::MinMaxFloat(0.3f, 0.8f);
    desc.m_color = engine::MinMaxColor(Color(0.7f, 0.95f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f));
    desc.m_gravity = -0.2f;
    desc.m_shape = engine::ParticleShape::Circle;
    desc.m_radius = 0.4f;
    desc.m_offset = Vector3(0.0f, 0.1f, 0.0f);
    return AddBurst(parent, desc);
}

engine::ParticleSystem& AddPuff(engine::SceneObject& parent)
{
    BurstDesc desc;
    desc.m_name = "Puff";
    desc.m_count = 18;
    desc.m_lifetime = 0.7f;
    desc.m_size = engine::MinMaxFloat(0.2f, 0.35f);
    desc.m_speed = engine::MinMaxFloat(0.5f, 1.5f);
    desc.m_color = engine::MinMaxColor(Color(0.8f, 0.8f, 0.85f, 0.8f), Color(1.0f, 1.0f, 1.0f, 0.9f));
    desc.m_shape = engine::ParticleShape::Cone;
    // Starts at the parent's origin, without the default lift of 0.3.
    desc.m_offset = Vector3(0.0f);
    return AddBurst(parent, desc);
}

engine::ParticleSystem& AddTransformBurst(engine::SceneObject& parent, const engine::Color& color)
{
    BurstDesc desc;
    desc.m_name = "TransformBurst";
    desc.m_count = 30;
    desc.m_lifetime = 0.8f;
    desc.m_speed = engine::MinMaxFloat(1.0f, 3.0f);
    // Start colours range from the given colour to white. White is the upper end, so the fade keys
    // are white whichever colour is passed.
    desc.m_color = engine::MinMaxColor(color, Color(1.0f));
    desc.m_offset = Vector3(0.0f);
    return AddBurst(parent, desc);
}

} // namespace Gribo::prefabs
