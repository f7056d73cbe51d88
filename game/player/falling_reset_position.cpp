/*
 * Runs the player's respawn as a sequence spread over several frames. ResetMyPosition plays the
 * effects and schedules RepositionToDoAfterDelay, which moves and freezes the body; ActivateMe
 * frees it when the camera reports that it is near. Between these steps the state lives in
 * _isWaitingForCamera and in the current respawn point, which Start fills and SetRespawnPoint
 * replaces.
 */
#include "game/player/falling_reset_position.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/player/camera_move.h"
#include "game/player/respawn_collision.h"
#include "game/player/world_boundaries_collision.h"

namespace Gribo {

engine::Event<void()> FallingResetPosition::m_onResetPosition;

FallingResetPosition::FallingResetPosition(const Settings& settings)
    : _tr(settings.m_tr), _rb(settings.m_rb), _fallingParticles(settings.m_fallingParticles),
      _fallingParticlesTransform(settings.m_fallingParticlesTransform),
      _respawnCollision(settings.m_respawnCollision), _audioClipDisappear(settings.m_audioClipDisappear),
      _audioSource(settings.m_audioSource), _audioSourcePitch(settings.m_audioSourcePitch)
{}

FallingResetPosition::FallingResetPosition(const FallingResetPosition& other)
    : Behaviour(other), _tr(other._tr), _rb(other._rb), _fallingParticles(other._fallingParticles),
      _fallingParticlesTransform(other._fallingParticlesTransform),
      _respawnCollision(other._respawnCollision), _audioClipDisappear(other._audioClipDisappear),
      _audioSource(other._audioSource), _audioSourcePitch(other._audioSourcePitch)
{}

// Takes the starting place from the respawn component. Without one the point stays empty until a
// respawn point is touched, and a reset before that cannot move the player.
void FallingResetPosition::Start()
{
    if (_respawnCollision)
    {
        const RespawnCollision::RespawnPlace start = _respawnCollision->p_currentRespawnPoint();
        _currentRespawnPoint = start.first;
        _currentRespawnParticles = start.second;
    }
}

void FallingResetPosition::OnEnable()
{
    _resetPosition = m_onResetPosition.Subscribe(this, &FallingResetPosition::WhenResetingMyself);
    _otherSideCollision = WorldBoundariesCollision::m_onOtherSideCollision.Subscribe(
        this, &FallingResetPosition::ResetMyPosition);
    _respawnPointTouched =
        RespawnCollision::m_onRespawnPointTouched.Subscribe(this, &FallingResetPosition::SetRespawnPoint);
    _nearPlayer = CameraMove::m_onNearPlayer.Subscribe(this, &FallingResetPosition::ActivateMe);
}

void FallingResetPosition::OnDisable()
{
    _resetPosition.Reset();
    _otherSideCollision.Reset();
    _respawnPointTouched.Reset();
    _nearPlayer.Reset();
}

void FallingResetPosition::ResetMyPosition()
{
    // Turns the effect's forward axis (0, 0, 1) onto up (0, 1, 0), overwriting whatever rotation
    // it had, before the puff starts.
    if (_fallingParticlesTransform)
    {
        _fallingParticlesTransform->SetRotation(
            engine::FromToRotation(engine::Vector3(0.0f, 0.0f, 1.0f), engine::Vector3(0.0f, 1.0f, 0.0f)));
    }
    if (_fallingParticles)
    {
        _fallingParticles->Play();
    }
    if (_audioSource)
    {
        _audioSource->SetPitch(GetEngine().GetRandom().Range(_audioSourcePitch.x, _audioSourcePitch.y));
        _audioSource->PlayOneShot(_audioClipDisappear, 1.0f);
    }
    // The method is looked up by this string, so renaming RepositionToDoAfterDelay means changing
    // it here too. Until it runs the body is neither moved nor frozen.
    Invoke("RepositionToDoAfterDelay", kRepositionDelaySeconds);
}

// Reads the respawn point when the delay ends, so a point touched in the meantime is the one used.
// If a needed reference is missing, it returns before changing anything, and the body is not left
// frozen.
void FallingResetPosition::RepositionToDoAfterDelay()
{
    if (!_rb || !_tr || !_currentRespawnPoint)
    {
        engine::LogError("player", GetObject().Path(),
                         "FallingResetPosition needs the player's body, its transform and a respawn point; "
                         "the player stays where it is");
        return;
    }
    _rb->SetVelocity(engine::Vector3(0.0f));
    _tr->SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    _tr->SetPosition(_currentRespawnPoint->Position());
    // Without gravity and kinematic, the body stays on the respawn point instead of falling while
    // the camera is still on its way.
    PhysicsActive(*_rb, false);
    _isWaitingForCamera = true;
    if (_currentRespawnParticles)
    {
        _currentRespawnParticles->Play();
    }
}

// Point and particles are replaced together, so the effect played on return belongs to the place
// the player returns to.
void FallingResetPosition::SetRespawnPoint(engine::Ref<engine::Transform> point,
                                           engine::Ref<engine::ParticleSystem> particles)
{
    _currentRespawnPoint = point;
    _currentRespawnParticles = particles;
}

void FallingResetPosition::ActivateMe(bool value)
{
    // The waiting flag makes near reports during normal play do nothing; only a body frozen by a
    // respawn is released, once.
    if (value && _isWaitingForCamera && _rb)
    {
        PhysicsActive(*_rb, true);
        _isWaitingForCamera = false;
    }
}

void FallingResetPosition::PhysicsActive(engine::Rigidbody& rb, bool value)
{
    rb.SetUseGravity(value);
    rb.SetKinematic(!value);
}

} // namespace Gribo
