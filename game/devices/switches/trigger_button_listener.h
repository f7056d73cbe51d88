// TriggerButtonListener: shows one scene object while its switch is On, hides it while Off.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/devices/switches/trigger_state.h"

namespace engine {
class SceneObject;
}

namespace Gribo {

class TriggerButton;

class TriggerButtonListener final : public engine::Behaviour
{
public:
    struct Settings
    {
        /// The switch listened to.
        engine::Ref<TriggerButton> m_myButton;
        /// Shown while the switch is On, hidden while Off.
        engine::Ref<engine::SceneObject> m_gameObject;
    };

    TriggerButtonListener() = default;
    explicit TriggerButtonListener(const Settings& settings)
        : _myButton(settings.m_myButton), _gameObject(settings.m_gameObject)
    {}
    TriggerButtonListener(const TriggerButtonListener& other)
        : Behaviour(other), _myButton(other._myButton), _gameObject(other._gameObject)
    {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ActivityChanged(TriggerActivity activity);

    engine::Ref<TriggerButton> _myButton;
    engine::Ref<engine::SceneObject> _gameObject;
    engine::Subscription _activityChanged;
};

} // namespace Gribo
