// RotatingCoinCamera: turns its transform about its own up axis, every frame, in game time (a coin
// seen by a camera of its own, such as a counter's icon).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Transform;
}

namespace Gribo {

class RotatingCoinCamera final : public engine::Behaviour
{
public:
    RotatingCoinCamera() = default;
    /// Degrees per second.
    RotatingCoinCamera(engine::Ref<engine::Transform> tr, float rotationSpeed)
        : _tr(tr), _rotationSpeed(rotationSpeed)
    {}
    RotatingCoinCamera(const RotatingCoinCamera& other) = default;

protected:
    void Update() override;

private:
    engine::Ref<engine::Transform> _tr;
    float _rotationSpeed = 90.0f;
};

} // namespace Gribo
