/*
 * Flaps a wing by computing its whole local rotation anew from game time each frame, so no error
 * builds up.
 */
#include "game/devices/flies/fly_wing.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"
#include "engine/math/scalar.h"

namespace Gribo {

void FlyWing::Update()
{
    engine::Transform* tr = _settings.m_tr.Get();
    if (tr == nullptr)
    {
        return;
    }
    // PingPong climbs to 1 and falls back over 2 units: at speed 12, 0.125 s gives 1.5, so phase
    // 0.5 and half the amplitude.
    const float phase = engine::PingPong(static_cast<float>(GetTime().GameTime()) * _settings.m_speed, 1.0f);
    _currentAngle = engine::SmoothStep(0.0f, _settings.m_angleY, phase);
    _rotationEuler = engine::Vector3(0.0f);
    _rotationEuler[static_cast<int>(_settings.m_axis)] = _currentAngle;
    tr->SetLocalRotation(engine::Euler(_rotationEuler));
}

} // namespace Gribo
