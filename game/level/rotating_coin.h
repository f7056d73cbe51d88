// RotatingCoin: turns its transform about the world up axis, every frame, in game time.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Transform;
}

namespace Gribo {

class RotatingCoin final : public engine::Behaviour
{
public:
    /// Degrees per second.
    explicit RotatingCoin(float rotationSpeed = 90.0f) : _rotationSpeed(rotationSpeed) {}
    RotatingCoin(const RotatingCoin& other) : Behaviour(other), _rotationSpeed(other._rotationSpeed) {}

protected:
    void Awake() override;
    void Update() override;

private:
    float _rotationSpeed;
    engine::Ref<engine::Transform> _tr;
};

} // namespace Gribo
