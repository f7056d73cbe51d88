/*
 * Turns an object toward a target rotation a little each frame and moves that target by half a
 * turn when the timer runs out. Awake stores the starting rotation and picks the speed, and
 * OnEnable returns to that rotation, so Awake must run first.
 */
#include "game/map/info_rotate.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/rotation.h"
#include "engine/math/smooth_damp.h"
#include "engine/platform/platform_service.h"

#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace Gribo {

InfoRotate::InfoRotate(const Settings& settings)
    : _speedPC(settings.m_speedPC), _speedMobile(settings.m_speedMobile), _timerLimit(settings.m_timerLimit),
      _animator(settings.m_animator)
{}

// Only the settings are copied; speed, timer and rotations stay at their defaults until Awake and
// OnEnable run on the copy.
InfoRotate::InfoRotate(const InfoRotate& other)
    : Behaviour(other), _speedPC(other._speedPC), _speedMobile(other._speedMobile),
      _timerLimit(other._timerLimit), _animator(other._animator)
{}

void InfoRotate::Awake()
{
    _startedRotation = GetObject().GetTransform().Rotation();
    const auto* platform = GetEngine().GetService<engine::PlatformService>();
    _speed = platform != nullptr && platform->IsMobilePlatform() ? _speedMobile : _speedPC;
}

void InfoRotate::OnEnable()
{
    _timer = 0.0f;
    GetObject().GetTransform().SetRotation(_startedRotation);
    _targetRotation = _startedRotation;
    if (engine::Animator* animator = _animator.Get())
    {
        animator->Update(0.0f);
    }
}

void InfoRotate::Update()
{
    engine::Transform& tr = GetObject().GetTransform();
    const float dt = GetTime().DeltaTime();
    _timer += dt;
    if (_timer > _timerLimit)
    {
        // The half turn is added to the current rotation, not to the previous target.
        _targetRotation = glm::angleAxis(glm::radians(180.0f), tr.Right()) * tr.Rotation();
        _timer = 0.0f;
    }
    const float angle = engine::Angle(tr.Rotation(), _targetRotation);
    float velocity = 0.0f;
    // The velocity restarts at zero each frame, so no momentum carries over between frames.
    const float step =
        engine::SmoothDamp(angle, 0.0f, velocity, _speed, std::numeric_limits<float>::infinity(), dt) *
        (dt * _speed);
    tr.SetRotation(engine::RotateTowards(tr.Rotation(), _targetRotation, step));
}

} // namespace Gribo
