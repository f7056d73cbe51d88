/*
 * Supplies the builders with empty child objects and with a splash effect. Piece parents the child
 * as it is created and then sets its position, which is therefore relative to the parent.
 */
#include "game/devices/breakables/breakable_looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"

namespace Gribo::looks {

engine::SceneObject& Piece(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector3& localPosition)
{
    engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

// A one-shot effect: it neither loops nor starts by itself, so nothing shows until it is played.
engine::ParticleSystem& AddSplash(engine::SceneObject& object)
{
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.m_main.m_duration = 0.5f;
    system.m_main.m_loop = false;
    system.m_main.m_playOnAwake = false;
    system.m_main.m_startLifetime = engine::MinMaxFloat(0.35f, 0.6f);
    system.m_main.m_startSpeed = engine::MinMaxFloat(1.0f, 2.2f);
    system.m_main.m_startSize = engine::MinMaxFloat(0.05f, 0.1f);
    system.m_main.m_startColor = engine::MinMaxColor(kManure);
    system.m_main.m_gravityModifier = 0.6f;
    // In world space, drops already in the air keep their course when the emitter is moved.
    system.m_main.m_simulationSpace = engine::ParticleSpace::World;
    // Matches the burst's 16, so a single splash can fill the whole allowance.
    system.m_main.m_maxParticles = 16;
    system.m_emission.m_rateOverTime = 0.0f;
    system.m_emission.m_bursts = {engine::ParticleBurst{0.0f, engine::MinMaxFloat(16.0f), 1, 0.01f}};
    system.m_shape.m_shape = engine::ParticleShape::Cone;
    system.m_shape.m_radius = 0.1f;
    system.m_castShadows = false;
    return system;
}

} // namespace Gribo::looks
