/*
 * Handles a portal found now or in an earlier play. ActivateMe hides the portal, starts its
 * effects and lets Update hide the whole object when the particles have ended, while
 * DoThingsWhenDisabled only switches the marks. Both paths share MarkFound, so the marks end up
 * the same. Awake writes the label from the target level's key.
 */
#include "game/level/level_object_portal.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/progress/level_data.h"

#include <string>

namespace Gribo {

LevelObjectPortal::LevelObjectPortal(const Settings& settings)
    : LevelObjectBase(settings), _graphics(settings.m_graphics), _particles(settings.m_particles),
      _targetLevel(settings.m_targetLevel), _markDefault(settings.m_markDefault),
      _markFound(settings.m_markFound), _text(settings.m_text), _audioSource(settings.m_audioSource)
{}

// The copy shares the target LevelData with its source and starts again as Idle, whatever state
// the source was in.
LevelObjectPortal::LevelObjectPortal(const LevelObjectPortal& other)
    : LevelObjectBase(other), _graphics(other._graphics), _particles(other._particles),
      _targetLevel(other._targetLevel), _markDefault(other._markDefault), _markFound(other._markFound),
      _text(other._text), _audioSource(other._audioSource)
{}

void LevelObjectPortal::Awake()
{
    if (_targetLevel == nullptr)
    {
        engine::LogError("level", GetObject().Path(), "portal without a target level: it discovers nothing");
        return;
    }
    if (engine::TextLabel3D* text = _text.Get())
    {
        // Keys count from 0 and the label from 1: key 4 is shown as 5.
        text->SetText(std::to_string(_targetLevel->p_level() + 1));
    }
}

int LevelObjectPortal::GetTargetLevel() const
{
    // Callers must check for -1 before using the result as a key, since 0 is a real level.
    return _targetLevel != nullptr ? _targetLevel->p_level() : -1;
}

void LevelObjectPortal::ActivateMe()
{
    SetActive(_graphics, false);
    SetActive(_colliderGO, false);
    if (engine::ParticleSystem* particles = _particles.Get())
    {
        particles->Play();
    }
    MarkFound();
    if (engine::AudioSource* source = _audioSource.Get())
    {
        source->Play();
    }
    _status = Status::PlayingEffect;
}

void LevelObjectPortal::DoThingsWhenDisabled()
{
    MarkFound();
}

void LevelObjectPortal::MarkFound()
{
    // Setting fixed states instead of toggling makes a repeated call harmless.
    SetActive(_markDefault, false);
    SetActive(_markFound, true);
}

void LevelObjectPortal::Update()
{
    if (_status != Status::PlayingEffect)
    {
        return;
    }
    const engine::ParticleSystem* particles = _particles.Get();
    // A portal without particles is hidden at the next Update.
    if (particles == nullptr || !particles->IsAlive())
    {
        _status = Status::Disabled;
        DisableMe();
    }
}

} // namespace Gribo
