/*
 * Makes a transform sway around its parent's origin in local space: it drifts to a random offset
 * while turning to a random tilt, and picks the next offset or tilt once it has nearly reached the
 * current one. The two cycles run independently, and their damping velocities carry over from
 * frame to frame.
 */
#include "game/devices/flies/fly_hovering.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"
#include "engine/math/rotation.h"
#include "engine/math/smooth_damp.h"

namespace Gribo {

using engine::Vector3;

void FlyHovering::Start()
{
    PickPosition();
    PickRotation();
}

void FlyHovering::PickPosition()
{
    engine::Random& random = GetEngine().GetRandom();
    const float d = _settings.m_maxDistance;
    _newPosition = Vector3(random.Range(-d, d), random.Range(-d, d), random.Range(-d, d));
}

void FlyHovering::PickRotation()
{
    engine::Random& random = GetEngine().GetRandom();
    const float a = _settings.m_maxAngle;
    _newRotation = engine::Euler(random.Range(-a, a), random.Range(-a, a), random.Range(-a, a));
}

void FlyHovering::Update()
{
    engine::Transform* tr = _settings.m_tr.Get();
    if (tr == nullptr)
    {
        return;
    }
    const float dt = GetTime().DeltaTime();
    // The smooth time scales with the frame time: a speed of 20 at 0.02 s gives 0.4 s, so a larger
    // value means a slower drift.
    tr->SetLocalPosition(engine::SmoothDamp(tr->LocalPosition(), _newPosition, _currentVel,
                                            dt * _settings.m_translationSpeed, engine::kNoSpeedLimit, dt));
    // Damping slows down as it nears the goal, so a small margin decides arrival instead of
    // equality.
    if (glm::distance(tr->LocalPosition(), _newPosition) < 0.1f)
    {
        PickPosition();
    }
    const Vector3 current = tr->LocalEulerAngles();
    const Vector3 target = engine::EulerAngles(_newRotation);
    Vector3 angles;
    for (int i = 0; i < 3; ++i)
    {
        angles[i] = engine::SmoothDampAngle(current[i], target[i], _currentVelocityAngles[i],
                                            dt * _settings.m_rotationSpeed, engine::kNoSpeedLimit, dt);
    }
    tr->SetLocalRotation(engine::Euler(angles));
    if (engine::Angle(tr->LocalRotation(), _newRotation) < 0.1f)
    {
        PickRotation();
    }
}

} // namespace Gribo
