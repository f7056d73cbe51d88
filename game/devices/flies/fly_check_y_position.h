// FlyCheckYPosition: switches an object off once a watched transform falls below a height.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class FlyCheckYPosition final : public engine::Behaviour
{
public:
    FlyCheckYPosition() = default;
    FlyCheckYPosition(float minHeight, engine::Ref<engine::Transform> tr, engine::Ref<engine::SceneObject> go)
        : _minHeight(minHeight), _tr(tr), _go(go)
    {}
    FlyCheckYPosition(const FlyCheckYPosition& other)
        : Behaviour(other), _minHeight(other._minHeight), _tr(other._tr), _go(other._go)
    {}

protected:
    void Update() override;

private:
    /// World height.
    float _minHeight = -5.0f;
    engine::Ref<engine::Transform> _tr;
    engine::Ref<engine::SceneObject> _go;
};

} // namespace Gribo
