/*
 * Copies a switch's position onto the visibility of one object. It acts on changes alone:
 * subscribing sets nothing, so the object keeps its own state until the first toggle.
 */
#include "game/devices/switches/trigger_button_listener.h"

#include "engine/core/scene_object.h"
#include "game/devices/switches/trigger_button.h"

namespace Gribo {

void TriggerButtonListener::OnEnable()
{
    if (_myButton)
    {
        _activityChanged =
            _myButton->m_activityChanged.Subscribe(this, &TriggerButtonListener::ActivityChanged);
    }
}

void TriggerButtonListener::OnDisable()
{
    _activityChanged.Reset();
}

void TriggerButtonListener::ActivityChanged(TriggerActivity activity)
{
    if (_gameObject)
    {
        _gameObject->SetActive(activity == TriggerActivity::On);
    }
}

} // namespace Gribo
