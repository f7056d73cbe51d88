/*
 * Runs a fired coin from its first bounce to its end. Contacts make a sound until PlayGrabMeEffect
 * hides the coin and starts its burst; from then on Update watches the burst and finally switches
 * the whole object off. The status links these steps and only moves forward.
 */
#include "game/devices/canon/coin_physics_minigame.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"

namespace Gribo {

CoinPhysicsMinigame::CoinPhysicsMinigame(Settings s)
    : _go(s.m_go), _graphics(s.m_graphics), _colliderGO(s.m_colliderGO), _collider(s.m_collider),
      _particles(s.m_particles), _particlesNumber(s.m_particlesNumber), _audioSource(s.m_audioSource),
      _audioContact(std::move(s.m_audioContact)), _audioContactPlayer(std::move(s.m_audioContactPlayer)),
      _pitchRange(s.m_pitchRange)
{}

engine::Collider* CoinPhysicsMinigame::p_collider() const
{
    return _collider.Get();
}

void CoinPhysicsMinigame::Awake()
{
    if (engine::ParticleSystem* burst = _particles.Get())
    {
        burst->m_main.m_maxParticles = _particlesNumber;
    }
}

void CoinPhysicsMinigame::OnContactBegin(const engine::Collision&)
{
    // Bounces share the audio source with the grab sound, so a late contact must not change its
    // pitch.
    if (_status == Status::PlayingEffet)
    {
        return;
    }
    if (engine::AudioSource* source = _audioSource.Get())
    {
        source->SetPitch(GetEngine().GetRandom().Range(_pitchRange.x, _pitchRange.y));
        source->PlayOneShot(_audioContact);
    }
}

// The root stays active here, because Update still has to run and the burst to play out.
void CoinPhysicsMinigame::PlayGrabMeEffect()
{
    if (engine::SceneObject* graphics = _graphics.Get())
    {
        graphics->SetActive(false);
    }
    if (engine::SceneObject* collider = _colliderGO.Get())
    {
        collider->SetActive(false);
    }
    if (engine::ParticleSystem* burst = _particles.Get())
    {
        // The coin may have rolled to any angle, so the burst is turned in world space to face
        // straight up. The second vector is z because y would be parallel to the facing direction.
        burst->GetTransform().SetRotation(
            engine::LookRotation(engine::Vector3(0.0f, 1.0f, 0.0f), engine::Vector3(0.0f, 0.0f, 1.0f)));
        burst->Play();
    }
    if (engine::AudioSource* source = _audioSource.Get())
    {
        source->SetPitch(1.0f);
        source->PlayOneShot(_audioContactPlayer);
    }
    _status = Status::PlayingEffet;
}

void CoinPhysicsMinigame::Update()
{
    if (_status != Status::PlayingEffet)
    {
        return;
    }
    const engine::ParticleSystem* burst = _particles.Get();
    // A missing burst counts as finished, so the coin still goes away.
    if (burst == nullptr || !burst->IsAlive())
    {
        _status = Status::Disabled;
        if (engine::SceneObject* go = _go.Get())
        {
            go->SetActive(false);
        }
    }
}

} // namespace Gribo
