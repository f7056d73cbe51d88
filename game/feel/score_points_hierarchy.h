// ScorePointsHierarchy: on creation puts a UI icon last among its siblings, so it is drawn over
// them, then disables itself.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Transform;
}

namespace Gribo {

class ScorePointsHierarchy final : public engine::Behaviour
{
public:
    ScorePointsHierarchy() = default;
    explicit ScorePointsHierarchy(engine::Ref<engine::Transform> iconTransform)
        : _iconTransform(iconTransform)
    {}
    ScorePointsHierarchy(const ScorePointsHierarchy& other) = default;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Transform> _iconTransform;
};

} // namespace Gribo
