// SetPlayerAtStart: keeps the player body frozen (as the scene sets it: kinematic, no gravity)
// until the level controller says play may begin, then releases it once and disables itself.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace engine {
class Rigidbody;
}

namespace Gribo {

class SetPlayerAtStart final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// The player's body, kinematic and without gravity in the scene.
        engine::Ref<engine::Rigidbody> m_rb;
    };

    SetPlayerAtStart() = default;
    explicit SetPlayerAtStart(const Settings& settings) : _rb(settings.m_rb) {}
    SetPlayerAtStart(const SetPlayerAtStart& other) : Behaviour(other), _rb(other._rb) {}

    /// Gravity on, kinematic off, then this behaviour disables itself.
    void StartMe();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Rigidbody> _rb;

    engine::Subscription _levelCanStart;
};

} // namespace Gribo
