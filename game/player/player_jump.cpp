/*
 * Turns the phone's shaking into an upward force on each physics step in which the downward ray
 * hits something in the brick mask. The services are fetched anew each step, and a missing
 * transform, body or physics service ends the step before the ray is cast.
 */
#include "game/player/player_jump.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_service.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

namespace Gribo {

PlayerJump::PlayerJump(const Settings& settings)
    : _tr(settings.m_tr), _rb(settings.m_rb), _bricksLayerMask(settings.m_bricksLayerMask),
      _rayLength(settings.m_rayLength), _magnitudeClampedMax(settings.m_magnitudeClampedMax),
      _forceMode(settings.m_forceMode)
{}

// The reported flag is not copied, so a copy logs its own missing parts once.
PlayerJump::PlayerJump(const PlayerJump& other)
    : Behaviour(other), _tr(other._tr), _rb(other._rb), _bricksLayerMask(other._bricksLayerMask),
      _rayLength(other._rayLength), _magnitudeClampedMax(other._magnitudeClampedMax),
      _forceMode(other._forceMode)
{}

void PlayerJump::FixedUpdate()
{
    auto* physics = GetEngine().GetService<engine::PhysicsService>();
    if (!_tr || !_rb || physics == nullptr)
    {
        if (!_reportedMissing)
        {
            _reportedMissing = true;
            engine::LogError("player", GetObject().Name(),
                             "PlayerJump needs its transform, its rigid body and "
                             "the physics; it pushes nothing");
        }
        return;
    }
    if (!physics->Raycast(_tr->Position(), engine::Vector3(0.0f, -1.0f, 0.0f), _rayLength, _bricksLayerMask))
    {
        return;
    }
    const auto* input = GetEngine().GetService<engine::InputService>();
    const engine::Vector3 push = input != nullptr ? input->GyroUserAcceleration() : engine::Vector3(0.0f);
    // Length ignores direction, so a sideways shake lifts as well as an upward one. With a maximum
    // of 2, an acceleration of (0.6, 0, 0.8) pushes with 1, and one of length 3 pushes with 2.
    _inputGyroAccelerationMagnitude = engine::Clamp(glm::length(push), 0.0f, _magnitudeClampedMax);
    _rb->AddForce(engine::Vector3(0.0f, _inputGyroAccelerationMagnitude, 0.0f), _forceMode);
}

} // namespace Gribo
