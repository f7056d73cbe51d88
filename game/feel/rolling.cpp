/*
 * Turns collision events into the volume, pitch and clip of a rolling sound. Each stay event
 * reaches StayOn, which derives the volume from the body's speed, lets FollowSurface swap the
 * clip, then applies volume and pitch. An exit event reaches OffSurface, which mutes the source
 * without stopping it. _volumeScale holds the latest volume for outside readers.
 */
#include "game/feel/rolling.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace Gribo {
namespace {

// A contact whose normal leans less than this from the vertical is the floor under the ball.
constexpr float kFloorNormalY = 0.7f;

} // namespace

Rolling::Rolling(Settings settings)
    : _audioSource(settings.m_audioSource), _rb(settings.m_rb),
      _velocityMagnitudeMin(settings.m_velocityMagnitudeMin),
      _velocityMagnitudeMax(settings.m_velocityMagnitudeMax), _volumeMultiplier(settings.m_volumeMultiplier),
      _pitchOffset(settings.m_pitchOffset), _pitchSize(settings.m_pitchSize),
      _surfaceLoops(std::move(settings.m_surfaceLoops))
{}

void Rolling::OnEnable()
{
    _stay = CollisionManager::m_onCollisionStay.Subscribe(this, &Rolling::StayOn);
    _exit = CollisionManager::m_onCollisionExit.Subscribe(this, &Rolling::OffSurface);
}

void Rolling::OnDisable()
{
    _stay.Reset();
    _exit.Reset();
}

void Rolling::StayOn(const CollisionManager::ReturnedObject& payload)
{
    // A missing body counts as standing still.
    const float speed = _rb ? glm::length(_rb->Velocity()) : 0.0f;
    // With marks 2 and 10, a speed of 6 gives 0.5; speeds outside the marks are held at 0 or 1.
    const float t = std::clamp(
        (speed - _velocityMagnitudeMin) / (_velocityMagnitudeMax - _velocityMagnitudeMin), 0.0f, 1.0f);
    // Kept up to date even without an audio source, since p_volumeScale() reports it.
    _volumeScale = t * _volumeMultiplier;
    if (_audioSource)
    {
        FollowSurface(payload);
        _audioSource->SetVolume(_volumeScale);
        // Pitch uses the scaled volume, not the raw ratio: offset 0.9, size 0.5 and volume 0.4
        // give 1.1.
        _audioSource->SetPitch(_pitchOffset + _pitchSize * _volumeScale);
    }
}

void Rolling::OffSurface(const CollisionManager::ReturnedObject&)
{
    _volumeScale = 0.0f;
    if (_audioSource)
    {
        _audioSource->SetVolume(0.0f);
        _audioSource->SetPitch(1.0f);
    }
}

// Expects a valid _audioSource, which StayOn checks before calling. Only the first contact is
// examined, and its normal is compared with its sign, so a ceiling (y near -1) is refused as well
// as a wall.
void Rolling::FollowSurface(const CollisionManager::ReturnedObject& payload)
{
    if (_surfaceLoops.empty() || payload.m_collider == nullptr || payload.m_collision == nullptr ||
        payload.m_collision->ContactCount() == 0 ||
        payload.m_collision->GetContact(0).m_normal.y < kFloorNormalY)
    {
        return;
    }
    const auto found = _surfaceLoops.find(payload.m_collider->GetObject().Tag());
    // Leaving when the clip is already the right one matters: stay events repeat, and each would
    // otherwise call Play again.
    if (found == _surfaceLoops.end() || found->second == _audioSource->Clip() || !found->second)
    {
        return;
    }
    // The new loop starts where the old one was, so the change is not heard as a restart.
    const float time = _audioSource->Time();
    _audioSource->SetClip(found->second);
    _audioSource->Play();
    // Wraps the old position into the new clip's length: 7.5 s carried into a 3 s loop becomes 1.5
    // s.
    _audioSource->SetTime(std::fmod(time, static_cast<float>(found->second->LengthSeconds())));
}

} // namespace Gribo
