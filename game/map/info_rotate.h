// InfoRotate: a map sign that flips over (half a turn about its right axis) every _timerLimit
// seconds, easing into each flip.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

namespace Gribo {

class InfoRotate final : public engine::Behaviour
{
public:
    struct Settings
    {
        float m_speedPC = 0.0005f;
        float m_speedMobile = 0.01f;
        /// Seconds between flips.
        float m_timerLimit = 4.0f;
        engine::Ref<engine::Animator> m_animator;
    };

    InfoRotate() = default;
    explicit InfoRotate(const Settings& settings);
    InfoRotate(const InfoRotate& other);

    const engine::Quaternion& p_targetRotation() const { return _targetRotation; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float _speedPC = 0.0005f;
    float _speedMobile = 0.01f;
    float _speed = 0.0005f;
    float _timer = 0.0f;
    float _timerLimit = 4.0f;
    engine::Quaternion _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion _startedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Animator> _animator;
};

} // namespace Gribo
