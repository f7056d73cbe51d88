// Particle systems: billboards emitted from a shape, moved by speed and gravity, coloured and sized
// over their lifetime. Simulated on the CPU every frame in game time (headless too, so IsAlive and
// particle counts are the same without a GPU); random choices come from the engine's Random, so a
// seeded run repeats. Play, Stop and IsAlive include child systems unless told otherwise.
#pragma once

#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/render/bounds.h"
#include "engine/render/renderer.h"

#include <vector>

namespace engine {

/// A value that is constant or random between two bounds (each particle draws its own).
struct MinMaxFloat
{
    float m_min = 0.0f;
    float m_max = 0.0f;

    MinMaxFloat() = default;
    MinMaxFloat(float value) : m_min(value), m_max(value) {}
    MinMaxFloat(float min, float max) : m_min(min), m_max(max) {}
};

struct MinMaxColor
{
    Color m_min{1.0f};
    Color m_max{1.0f};

    MinMaxColor() = default;
    MinMaxColor(const Color& color) : m_min(color), m_max(color) {}
    MinMaxColor(const Color& a, const Color& b) : m_min(a), m_max(b) {}
};

/// Colour keys over 0..1 of a lifetime, blended linearly; one key is constant, none is white.
struct ColorGradient
{
    struct Key
    {
        float m_time = 0.0f;
        Color m_color{1.0f};
    };
    std::vector<Key> m_keys;

    Color Evaluate(float t) const;
};

enum class ParticleSpace
{
    Local,
    World,
};

enum class ParticleShape
{
    Sphere,
    Hemisphere,
    Cone,
    Box,
    Circle,
};

struct ParticleMain
{
    /// Seconds of one emission cycle.
    float m_duration = 5.0f;
    bool m_loop = true;
    bool m_playOnAwake = true;
    float m_startDelay = 0.0f;
    MinMaxFloat m_startLifetime{5.0f};
    MinMaxFloat m_startSpeed{5.0f};
    MinMaxFloat m_startSize{1.0f};
    MinMaxColor m_startColor;
    /// Multiplies the particle gravity of the render settings.
    float m_gravityModifier = 0.0f;
    ParticleSpace m_simulationSpace = ParticleSpace::Local;
    int m_maxParticles = 1000;
    /// Runs on real time while the game is paused.
    bool m_useUnscaledTime = false;
};

struct ParticleBurst
{
    float m_time = 0.0f;
    MinMaxFloat m_count{30.0f};
    /// 0 repeats for ever while the system plays.
    int m_cycles = 1;
    float m_interval = 0.01f;
};

struct ParticleEmission
{
    bool m_enabled = true;
    /// Particles per second.
    float m_rateOverTime = 10.0f;
    std::vector<ParticleBurst> m_bursts;
};

struct ParticleShapeSettings
{
    bool m_enabled = true;
    ParticleShape m_shape = ParticleShape::Cone;
    float m_radius = 1.0f;
    /// Half opening of the cone, degrees.
    float m_angle = 25.0f;
    Vector3 m_boxSize{1.0f};
};

struct ParticleRendering
{
    BlendMode m_blend = BlendMode::Transparent;
    /// 0 hard disc .. 1 soft glow.
    float m_softness = 0.6f;
};

class ParticleSystem : public Renderer
{
public:
    struct Particle
    {
        Vector3 m_position{0.0f};
        Vector3 m_velocity{0.0f};
        Color m_startColor{1.0f};
        float m_startSize = 1.0f;
        float m_age = 0.0f;
        float m_lifetime = 1.0f;
    };

    ParticleSystem() = default;
    /// Copies the settings; the copy starts with no particles.
    ParticleSystem(const ParticleSystem& other);

    ParticleMain m_main;
    ParticleEmission m_emission;
    ParticleShapeSettings m_shape;
    bool m_colorOverLifetimeEnabled = false;
    ColorGradient m_colorOverLifetime;
    bool m_sizeOverLifetimeEnabled = false;
    AnimationCurve m_sizeOverLifetime;
    ParticleRendering m_rendering;

    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Emits count particles now.
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    /// Playing and still going to emit (a later burst, a rate, or a loop).
    bool IsEmitting() const;
    /// Emitting, or particles still alive.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

    /// Advances by dt seconds (called by the render service every frame).
    void Simulate(float dt, const Vector3& gravity);
    /// Colour and size of particle i now.
    Color ParticleColor(const Particle& particle) const;
    float ParticleSize(const Particle& particle) const;
    /// The matrix that takes particle positions to the world.
    Matrix4 ParticleToWorld() const;

    Bounds WorldBounds() const override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void EmitOne();
    void SimulateEmission(float previousTime, float time);

    std::vector<Particle> _particles;
    bool _playing = false;
    /// Play-on-awake waits for the first simulation step, so settings made right after adding
    /// the component still count.
    bool _awakePlayPending = false;
    bool _finishedEmitting = false;
    float _time = 0.0f;
    float _emitAccumulator = 0.0f;
};

} // namespace engine
