/*
 * Moves its own transform smoothly toward a target that trigger events choose. The handlers for
 * CollisionManager's events only switch the target, FixedUpdate does the moving, and LateUpdate
 * measures the distance to the player whatever the current target is.
 */
#include "game/player/camera_move.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace Gribo {

engine::Event<void(bool)> CameraMove::m_onNearPlayer;

CameraMove::CameraMove(const Settings& settings)
    : _playerTr(settings.m_playerTr), _smoothTime(settings.m_smoothTime), _maxSpeed(settings.m_maxSpeed),
      _cameraStopperLayer(settings.m_cameraStopperLayer)
{}

// The velocity and the current target are not copied; the copy starts at rest and Awake aims it at
// its own player reference.
CameraMove::CameraMove(const CameraMove& other)
    : CollisionSuscriber(other), _playerTr(other._playerTr), _smoothTime(other._smoothTime),
      _maxSpeed(other._maxSpeed), _cameraStopperLayer(other._cameraStopperLayer)
{}

void CameraMove::Awake()
{
    _tr = &GetTransform();
    _targetTransform = _playerTr;
}

void CameraMove::OnEnable()
{
    _triggerEnter = CollisionManager::m_onTriggerEnter.Subscribe(this, &CameraMove::GetNewTarget2);
    _triggerExit = CollisionManager::m_onTriggerExit.Subscribe(this, &CameraMove::SetPlayerAsTarget2);
}

void CameraMove::OnDisable()
{
    _triggerEnter.Reset();
    _triggerExit.Reset();
}

void CameraMove::GetNewTarget2(const CollisionManager::ReturnedObject& payload)
{
    // The events also report colliders of other layers; those must not redirect the view.
    if (payload.m_collider != nullptr && CheckLayer(*payload.m_collider, _cameraStopperLayer))
    {
        _targetTransform = &payload.m_collider->GetTransform();
    }
}

void CameraMove::SetPlayerAsTarget2(const CollisionManager::ReturnedObject& payload)
{
    // Leaving any stopper gives the view back to the player, even from inside another one.
    if (payload.m_collider != nullptr && CheckLayer(*payload.m_collider, _cameraStopperLayer))
    {
        _targetTransform = _playerTr;
    }
}

void CameraMove::FixedUpdate()
{
    // A stopper destroyed while targeted gives the view back to the player.
    engine::Transform* target = _targetTransform ? _targetTransform.Get() : _playerTr.Get();
    if (target == nullptr || !_tr)
    {
        return;
    }
    _targetPosition = target->Position();
    // The target's height is dropped, so a jumping player does not lift the carrier.
    _targetPosition.y = 0.0f;
    // SmoothDamp updates _velocity, which must persist between steps for the glide to stay
    // continuous, even when the target switches.
    _tr->SetPosition(engine::SmoothDamp(_tr->Position(), _targetPosition, _velocity, _smoothTime, _maxSpeed,
                                        GetTime().FixedDeltaTime()));
}

void CameraMove::LateUpdate()
{
    if (!_playerTr || !_tr)
    {
        return;
    }
    // Height counts here: with the carrier at y = 0, a player 1 unit straight above it is not
    // near, because the comparison is strict.
    if (glm::distance(_tr->Position(), _playerTr->Position()) < kNearDistance)
    {
        m_onNearPlayer.Raise(true);
    }
}

} // namespace Gribo
