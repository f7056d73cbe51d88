/*
 * Alternates between a timed wait and an eased turn. The target rotation is computed once, at the
 * end of the wait, and Update then moves the transform towards it until the remaining angle is
 * negligible.
 */
#include "game/devices/breakables/turning_cube_step.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"
#include "engine/math/rotation.h"

namespace Gribo {

void TurningCubeStep::Awake()
{
    if (!_settings.m_tr)
    {
        _settings.m_tr = GetTransform();
    }
}

void TurningCubeStep::Update()
{
    engine::Transform* tr = _settings.m_tr.Get();
    if (tr == nullptr)
    {
        return;
    }
    const float dt = GetTime().DeltaTime();
    switch (_state)
    {
    case State::Idle:
        _timer += dt;
        if (_timer > _settings.m_timeToWait)
        {
            // Multiplying on the right turns about the step's own z axis, whatever its current
            // orientation.
            _nextRotation =
                tr->LocalRotation() * engine::AngleAxis(180.0f, engine::Vector3(0.0f, 0.0f, 1.0f));
            _state = State::Turning;
        }
        break;
    case State::Turning:
    {
        // Angle reads 0 below about 0.16 degrees, which ends the ease as well.
        const engine::Quaternion eased =
            engine::Lerp(tr->LocalRotation(), _nextRotation, _settings.m_rotationSpeed * dt);
        // Each frame covers a share of what is left, 5 * 0.02 = 0.1 of it at the default speed and
        // a 20 ms frame, so the turn slows towards its end.
        tr->SetLocalRotation(eased);
        if (engine::Angle(eased, _nextRotation) < 0.01f)
        {
            // Snapping to the exact target keeps the small remainders from adding up over many
            // flips.
            tr->SetLocalRotation(_nextRotation);
            _timer = 0.0f;
            _state = State::Idle;
        }
        break;
    }
    }
}

} // namespace Gribo
