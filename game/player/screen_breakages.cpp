/*
 * Turns world-space ceiling hits into cracks on a canvas. While enabled it listens to the static
 * event of WorldBoundariesCollision; HaveContact2 projects the point through the camera, and
 * ShowCrack places the next image and advances _currentBreakage. That counter is both the index of
 * the next crack and the number already shown, so reaching the image count means the glass is
 * gone.
 */
#include "game/player/screen_breakages.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/level/level_manager.h"
#include "game/player/world_boundaries_collision.h"

#include <cmath>

namespace Gribo {

ScreenBreakages::ScreenBreakages(const Settings& settings)
    : _canvas(settings.m_canvas), _camera(settings.m_camera), _currentBreakage(settings.m_currentBreakage),
      _breakImages(settings.m_breakImages), _audioClips(settings.m_audioClips),
      _audioSource(settings.m_audioSource), _pitchMin(settings.m_pitchMin), _pitchMax(settings.m_pitchMax)
{}

// The subscription is not copied, as it is bound to the other object; a copy gets its own in
// OnEnable.
ScreenBreakages::ScreenBreakages(const ScreenBreakages& other)
    : Behaviour(other), _canvas(other._canvas), _camera(other._camera),
      _currentBreakage(other._currentBreakage), _breakImages(other._breakImages),
      _isScreenDestroyed(other._isScreenDestroyed), _audioClips(other._audioClips),
      _audioSource(other._audioSource), _pitchMin(other._pitchMin), _pitchMax(other._pitchMax)
{}

void ScreenBreakages::Awake()
{
    if (_pitchMin > _pitchMax)
    {
        engine::LogError("player", GetObject().Path(),
                         "<b>ScreenBreakaged ></b> _picthMin doit être inférieur à _pitchMax.");
    }
}

void ScreenBreakages::OnEnable()
{
    _ceilingCollision =
        WorldBoundariesCollision::m_onCeilingCollision.Subscribe(this, &ScreenBreakages::HaveContact2);
}

void ScreenBreakages::OnDisable()
{
    _ceilingCollision.Reset();
}

void ScreenBreakages::HaveContact2(engine::Vector3 point)
{
    if (_isScreenDestroyed || !_camera)
    {
        return;
    }
    const engine::Vector3 screen = _camera->WorldToScreenPoint(point);
    const auto width = static_cast<float>(_camera->PixelWidth());
    const auto height = static_cast<float>(_camera->PixelHeight());
    // Both edges count as on screen: at a width of 1920, x = 1920 still cracks and x = 1921 does
    // not.
    if (screen.x >= 0.0f && screen.x <= width && screen.y >= 0.0f && screen.y <= height)
    {
        ShowCrack(engine::Vector2(screen.x, screen.y));
    }
    // With three images, the third crack moves the counter from 2 to 3 and this condition holds.
    if (_currentBreakage == static_cast<int>(_breakImages.size()))
    {
        LevelManager::TriggerEventScreenDestroyed();
        _isScreenDestroyed = true;
    }
}

void ScreenBreakages::ShowCrack(const engine::Vector2& screenPixels)
{
    // Guards the index below, since the starting count comes from the scene and may be negative or
    // past the last image.
    if (_currentBreakage < 0 || _currentBreakage >= static_cast<int>(_breakImages.size()))
    {
        return;
    }
    const auto index = static_cast<size_t>(_currentBreakage);
    const GameObjectAndRectTransform& crack = _breakImages[index];
    engine::Random& random = GetEngine().GetRandom();
    if (crack.p_rectTr)
    {
        // Dividing by the scale turns pixels into canvas units: pixel 960 at scale 2 becomes 480.
        // Without a canvas, pixels are used as they are.
        const float factor = _canvas ? _canvas->ScaleFactor() : 1.0f;
        crack.p_rectTr->m_anchoredPosition = screenPixels / factor;
        const float angleDeg = std::nearbyint(random.Range(0.0f, 360.0f));
        crack.p_rectTr->GetTransform().SetLocalRotation(engine::Euler(0.0f, 0.0f, angleDeg));
    }
    if (crack.p_go)
    {
        crack.p_go->SetActive(true);
    }
    // A crack that has no clip at its index is still shown and counted, only without sound.
    if (_audioSource && index < _audioClips.size())
    {
        _audioSource->SetPitch(random.Range(_pitchMin, _pitchMax));
        _audioSource->PlayOneShot(_audioClips[index], 1.0f);
    }
    ++_currentBreakage;
}

} // namespace Gribo
