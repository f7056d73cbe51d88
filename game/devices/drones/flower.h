// Flower: grows out of the ground from nothing, the same amount on each axis every second, until
// it is a little past its final scale, then settles on it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/math_types.h"

namespace Gribo {

class Flower final : public engine::Behaviour
{
public:
    struct Settings
    {
        float m_scaleSpeed = 1.0f; ///< scale gained per second on each axis
        float m_finalScale = 1.0f;
    };

    explicit Flower(const Settings& settings);
    Flower(const Flower& other) = default;

    bool p_isRunning() const { return _isRunning; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool _isRunning = false;
    float _scaleSpeed;
    float _finalScale;
    engine::Vector3 _nextScale{0.0f};
};

} // namespace Gribo
