/*
 * Runs a coin from pick-up to disappearance. ActivateMe hides what the player sees and touches,
 * starts the effects and sets _status; Update then polls the burst each frame and calls DisableMe
 * when it has died out. _status makes that happen once per pick-up.
 */
#include "game/level/level_object_coin.h"

#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"

namespace Gribo {

LevelObjectCoin::LevelObjectCoin(const Settings& settings)
    : LevelObjectBase(settings), m_particlesNumber(settings.m_particlesNumber),
      _graphics(settings.m_graphics), _mark(settings.m_mark), _particleSystem(settings.m_particleSystem),
      _audioSource(settings.m_audioSource)
{}

// _status is left out on purpose of the list: a copy starts Idle even if the source was already
// taken.
LevelObjectCoin::LevelObjectCoin(const LevelObjectCoin& other)
    : LevelObjectBase(other), m_particlesNumber(other.m_particlesNumber), _graphics(other._graphics),
      _mark(other._mark), _particleSystem(other._particleSystem), _audioSource(other._audioSource)
{}

void LevelObjectCoin::Awake()
{
    if (engine::ParticleSystem* burst = _particleSystem.Get())
    {
        burst->m_main.m_maxParticles = m_particlesNumber;
    }
}

void LevelObjectCoin::ActivateMe()
{
    SetActive(_graphics, false);
    SetActive(_colliderGO, false);
    if (engine::ParticleSystem* burst = _particleSystem.Get())
    {
        burst->Play();
    }
    if (engine::AudioSource* source = _audioSource.Get())
    {
        source->Play();
    }
    _status = Status::PlayingEffet;
}

void LevelObjectCoin::Update()
{
    if (_status != Status::PlayingEffet)
    {
        return;
    }
    const engine::ParticleSystem* burst = _particleSystem.Get();
    // Without a particle system there is nothing to wait for, so the coin hides at the first
    // Update after being taken.
    if (burst == nullptr || !burst->IsAlive())
    {
        _status = Status::Disabled;
        DisableMe();
    }
}

void LevelObjectCoin::ToggleMarkVisibility(bool value)
{
    SetActive(_mark, value);
    SetActive(_graphics, !value);
    SetActive(_colliderGO, !value);
}

} // namespace Gribo
