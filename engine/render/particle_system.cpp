/*
 * Runs a CPU particle simulation on a clock advanced by Simulate. Each step first ages, moves and
 * removes live particles, then hands the time window just passed to SimulateEmission, which turns
 * rate and bursts into EmitOne calls. Those draw shape, speed, lifetime, size and colour from the
 * engine's Random, so the order of draws decides what a seeded run produces. Play and Stop only
 * switch emission, while particles already in the list keep moving. Colour, size and bounds are
 * computed from that list on request.
 */
#include "engine/render/particle_system.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Equal bounds return without drawing from the generator. Drawing there as well would shift the
// later values of a seeded run.
float Draw(Random& random, const MinMaxFloat& value)
{
    return value.m_min == value.m_max ? value.m_min : random.Range(value.m_min, value.m_max);
}

} // namespace

// Keys must be in ascending time order, because the loop takes the first key at or after t and
// blends from the one before it. With keys at 0.2 and 0.6, t = 0.3 gives a blend of 0.1 / 0.4 =
// 0.25. Times outside the keys hold the nearest end colour.
Color ColorGradient::Evaluate(float t) const
{
    if (m_keys.empty())
    {
        return Color(1.0f);
    }
    if (t <= m_keys.front().m_time)
    {
        return m_keys.front().m_color;
    }
    for (size_t i = 1; i < m_keys.size(); ++i)
    {
        if (t <= m_keys[i].m_time)
        {
            const Key& a = m_keys[i - 1];
            const Key& b = m_keys[i];
            const float span = b.m_time - a.m_time;
            return glm::mix(a.m_color, b.m_color, span > 0.0f ? (t - a.m_time) / span : 1.0f);
        }
    }
    return m_keys.back().m_color;
}

// Clock, play flags and particle list are left out of the initialiser list, so they take their
// defaults and the copy starts stopped.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other), m_main(other.m_main), m_emission(other.m_emission), m_shape(other.m_shape),
      m_colorOverLifetimeEnabled(other.m_colorOverLifetimeEnabled),
      m_colorOverLifetime(other.m_colorOverLifetime),
      m_sizeOverLifetimeEnabled(other.m_sizeOverLifetimeEnabled),
      m_sizeOverLifetime(other.m_sizeOverLifetime), m_rendering(other.m_rendering)
{
    m_castShadows = false;
}

void ParticleSystem::Awake()
{
    m_castShadows = false;
}

void ParticleSystem::OnEnable()
{
    Renderer::OnEnable();
    // A system that is already playing is not marked, so enabling it again does not request a
    // second start.
    _awakePlayPending = !_playing;
}

void ParticleSystem::Play(bool withChildren)
{
    // An explicit start uses up the pending automatic one.
    _awakePlayPending = false;
    // Calling this on a playing system leaves its clock alone. After a stop or a finished run it
    // restarts from time zero, and live particles stay.
    if (!_playing)
    {
        _playing = true;
        _finishedEmitting = false;
        _time = 0.0f;
        _emitAccumulator = 0.0f;
        // The clamp matters because a negative limit cast to size_t would become a huge
        // reservation.
        _particles.reserve(static_cast<size_t>(std::max(0, m_main.m_maxParticles)));
    }
    if (withChildren)
    {
        GetObject().ForEachComponentInChildren<ParticleSystem>([this](ParticleSystem& child) {
            if (&child != this)
            {
                // Passing false keeps each visited system from starting a walk of its own.
                child.Play(false);
            }
        });
    }
}

void ParticleSystem::Stop(bool withChildren)
{
    _playing = false;
    if (withChildren)
    {
        GetObject().ForEachComponentInChildren<ParticleSystem>(
            [this](ParticleSystem& child) {
                if (&child != this)
                {
                    child.Stop(false);
                }
            },
            true);
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    _particles.clear();
    if (withChildren)
    {
        GetObject().ForEachComponentInChildren<ParticleSystem>(
            [this](ParticleSystem& child) {
                if (&child != this)
                {
                    child.Clear(false);
                }
            },
            true);
    }
}

bool ParticleSystem::IsEmitting() const
{
    if (!_playing || _finishedEmitting || !m_emission.m_enabled)
    {
        return false;
    }
    const bool hasRate = m_emission.m_rateOverTime > 0.0f;
    if (m_main.m_loop)
    {
        return hasRate || !m_emission.m_bursts.empty();
    }
    const float t = _time - m_main.m_startDelay;
    if (hasRate && t < m_main.m_duration)
    {
        return true;
    }
    for (const ParticleBurst& burst : m_emission.m_bursts)
    {
        // Time of the burst's final cycle: start 1, 3 cycles and interval 0.5 give 1 + 2 * 0.5 =
        // 2. An endless burst counts until the duration ends.
        const float last = burst.m_cycles <= 0
                               ? m_main.m_duration
                               : burst.m_time + static_cast<float>(burst.m_cycles - 1) * burst.m_interval;
        // Equality counts as still to come, since SimulateEmission leaves out the end of its
        // window and fires a burst at exactly t in the next step.
        if (std::min(last, m_main.m_duration) >= t)
        {
            return true;
        }
    }
    return false;
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (IsEmitting() || !_particles.empty())
    {
        return true;
    }
    if (withChildren)
    {
        bool alive = false;
        GetObject().ForEachComponentInChildren<ParticleSystem>(
            [this, &alive](const ParticleSystem& child) {
                alive = alive || (&child != this && child.IsAlive(false));
            },
            true);
        if (alive)
        {
            return true;
        }
    }
    return false;
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
    {
        EmitOne();
    }
}

// Builds the particle in local space along +Z by default, lets the shape override that, and
// converts to world space last. At the particle limit it returns before any random draw.
void ParticleSystem::EmitOne()
{
    if (static_cast<int>(_particles.size()) >= m_main.m_maxParticles)
    {
        return;
    }
    Random& random = GetEngine().GetRandom();
    Vector3 position(0.0f);
    Vector3 direction(0.0f, 0.0f, 1.0f);
    if (m_shape.m_enabled)
    {
        switch (m_shape.m_shape)
        {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere:
            position = random.InsideUnitSphere() * m_shape.m_radius;
            if (m_shape.m_shape == ParticleShape::Hemisphere)
            {
                position.z = std::abs(position.z);
            }
            // The length test avoids normalising a vector of almost zero length, as happens with a
            // radius of 0.
            direction = glm::length(position) > 1e-6f ? glm::normalize(position) : random.OnUnitSphere();
            break;
        case ParticleShape::Cone:
        {
            const float angle = random.Range(0.0f, 6.2831853f);
            // The square root spreads points evenly over the disc's area; a plain random radius
            // would crowd them at the centre.
            const float distance = std::sqrt(random.Value());
            const Vector2 disc(std::cos(angle) * distance, std::sin(angle) * distance);
            position = Vector3(disc * m_shape.m_radius, 0.0f);
            // The same disc point sets position and tilt, so centre particles go straight and rim
            // particles lean by the full angle. At 25 degrees the tangent is about 0.466, and
            // halfway out the tilt is about 13 degrees. The clamp to 89 keeps the tangent finite.
            const float spread = std::tan(std::clamp(m_shape.m_angle, 0.0f, 89.0f) * kDegToRad);
            direction = glm::normalize(Vector3(disc * spread, 1.0f));
            break;
        }
        case ParticleShape::Box:
            position =
                Vector3(random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)) *
                m_shape.m_boxSize;
            break;
        case ParticleShape::Circle:
        {
            const float angle = random.Range(0.0f, 6.2831853f);
            direction = Vector3(std::cos(angle), std::sin(angle), 0.0f);
            position = direction * m_shape.m_radius * std::sqrt(random.Value());
            break;
        }
        }
    }
    Particle particle;
    particle.m_position = position;
    particle.m_velocity = direction * Draw(random, m_main.m_startSpeed);
    // The lower bound keeps the age / lifetime divisions in ParticleColor and ParticleSize away
    // from zero.
    particle.m_lifetime = std::max(1e-3f, Draw(random, m_main.m_startLifetime));
    particle.m_startSize = Draw(random, m_main.m_startSize);
    const MinMaxColor& color = m_main.m_startColor;
    // One random value blends all channels together, so the result lies on the line between the
    // two colours.
    particle.m_startColor =
        color.m_min == color.m_max ? color.m_min : glm::mix(color.m_min, color.m_max, random.Value());
    if (m_main.m_simulationSpace == ParticleSpace::World)
    {
        const Matrix4 toWorld = GetTransform().LocalToWorldMatrix();
        particle.m_position = Vector3(toWorld * Vector4(particle.m_position, 1.0f));
        // With w = 0 the translation is ignored, while rotation and scale still affect the
        // velocity.
        particle.m_velocity = Vector3(toWorld * Vector4(particle.m_velocity, 0.0f));
    }
    _particles.push_back(particle);
}

// Handles the window from previousTime up to but not including time, so adjoining windows never
// fire the same burst twice. Both are shifted by the start delay, and the part before zero is cut
// off.
void ParticleSystem::SimulateEmission(float previousTime, float time)
{
    const float delay = m_main.m_startDelay;
    const float from = previousTime - delay;
    const float to = time - delay;
    if (to < 0.0f || !m_emission.m_enabled)
    {
        return;
    }
    _emitAccumulator += m_emission.m_rateOverTime * (to - std::max(0.0f, from));
    const int due = static_cast<int>(_emitAccumulator);
    // The fraction carries over: at rate 10 with steps of 0.25 s, 2.5 emits 2 and keeps 0.5, then
    // 3.0 emits 3.
    _emitAccumulator -= static_cast<float>(due);
    Emit(due);
    for (const ParticleBurst& burst : m_emission.m_bursts)
    {
        // The large count stands for endless; the time check below ends the loop. The minimum
        // interval makes the time advance each cycle.
        const int cycles = burst.m_cycles <= 0 ? 1 << 20 : burst.m_cycles;
        for (int cycle = 0; cycle < cycles; ++cycle)
        {
            const float at = burst.m_time + static_cast<float>(cycle) * std::max(burst.m_interval, 1e-3f);
            if (at >= to || at > m_main.m_duration)
            {
                break;
            }
            if (at >= std::max(0.0f, from))
            {
                Emit(static_cast<int>(std::lround(Draw(GetEngine().GetRandom(), burst.m_count))));
            }
        }
    }
}

void ParticleSystem::Simulate(float dt, const Vector3& gravity)
{
    // Handled before the dt check, so a step of zero length can still start the system.
    if (_awakePlayPending)
    {
        _awakePlayPending = false;
        if (m_main.m_playOnAwake)
        {
            Play(false);
        }
    }
    if (dt <= 0.0f)
    {
        return;
    }
    const Vector3 pull = gravity * m_main.m_gravityModifier;
    // Local particles need gravity in the object's space, so that it still pulls along the world
    // direction after the object's matrix is applied.
    const Vector3 localPull =
        m_main.m_simulationSpace == ParticleSpace::World
            ? pull
            : Vector3(glm::inverse(GetTransform().LocalToWorldMatrix()) * Vector4(pull, 0.0f));
    for (size_t i = 0; i < _particles.size();)
    {
        Particle& p = _particles[i];
        p.m_age += dt;
        if (p.m_age >= p.m_lifetime)
        {
            // The last particle fills the gap and i stays put, so the moved one is processed next.
            // Removal is cheap but does not preserve order.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.m_velocity += localPull * dt;
        p.m_position += p.m_velocity * dt;
        ++i;
    }
    // Emission comes after movement, so new particles begin at age zero and first move in the next
    // step.
    if (!_playing || _finishedEmitting)
    {
        return;
    }
    const float previous = _time;
    _time += dt;
    const float cycleEnd = m_main.m_duration + m_main.m_startDelay;
    if (_time < cycleEnd)
    {
        SimulateEmission(previous, _time);
        return;
    }
    // Finishes the old cycle exactly at its end, so late bursts and the remaining rate are not
    // lost.
    SimulateEmission(previous, cycleEnd);
    if (m_main.m_loop)
    {
        // The next cycle starts without the delay again.
        _time = m_main.m_startDelay + std::fmod(_time - cycleEnd, std::max(m_main.m_duration, 1e-3f));
        // Emits for the overshoot: duration 5, delay 1 and a clock at 6.2 wrap to 1.2, giving a
        // window of 0 to 0.2 after the delay.
        SimulateEmission(m_main.m_startDelay, _time);
    }
    else
    {
        _finishedEmitting = true;
        _playing = false;
    }
}

Color ParticleSystem::ParticleColor(const Particle& particle) const
{
    Color color = particle.m_startColor;
    if (m_colorOverLifetimeEnabled)
    {
        color *= m_colorOverLifetime.Evaluate(particle.m_age / particle.m_lifetime);
    }
    return color;
}

float ParticleSystem::ParticleSize(const Particle& particle) const
{
    float size = particle.m_startSize;
    // A curve without keys leaves the start size unchanged.
    if (m_sizeOverLifetimeEnabled && !m_sizeOverLifetime.Keys().empty())
    {
        size *= m_sizeOverLifetime.Evaluate(particle.m_age / particle.m_lifetime);
    }
    return size;
}

Matrix4 ParticleSystem::ParticleToWorld() const
{
    // World-space particles were already transformed in EmitOne, so applying the object's matrix
    // again would move them twice.
    return m_main.m_simulationSpace == ParticleSpace::World ? Matrix4(1.0f)
                                                            : GetTransform().LocalToWorldMatrix();
}

Bounds ParticleSystem::WorldBounds() const
{
    if (_particles.empty())
    {
        return Bounds{GetTransform().Position(), Vector3(0.0f)};
    }
    // Starting from a real particle keeps the origin from being pulled into the box.
    Vector3 min = _particles.front().m_position;
    Vector3 max = min;
    float size = 0.0f;
    for (const Particle& p : _particles)
    {
        min = glm::min(min, p.m_position);
        max = glm::max(max, p.m_position);
        size = std::max(size, p.m_startSize);
    }
    const Bounds local = Bounds::FromMinMax(min - Vector3(size), max + Vector3(size));
    return local.Transformed(ParticleToWorld());
}

} // namespace engine
