// GearBumperOpenCage: hides its target (the cage) when the gear group breaks.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace Gribo {

// Closes over one target and one subscription; enabling and disabling are overridden so the
// behaviour can follow its own active state.
class GearBumperOpenCage final : public engine::Behaviour
{
public:
    GearBumperOpenCage() = default;
    explicit GearBumperOpenCage(engine::Ref<engine::SceneObject> target) : _target(target) {}
    // Copies the target only: _victory starts out empty in the copy, so two instances never share
    // one subscription.
    GearBumperOpenCage(const GearBumperOpenCage& other) : Behaviour(other), _target(other._target) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Open();

    engine::Ref<engine::SceneObject> _target;
    engine::Subscription _victory;
};

} // namespace Gribo
