/*
 * Shows a help panel some time after the level can start, hides it when the screen is destroyed,
 * and moves its transform with the camera every frame.
 */
#include "game/feel/help_sequence.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/level/level_manager.h"

namespace Gribo {

void HelpSequence::OnEnable()
{
    _canStart = LevelManager::m_onLevelCanStart.Subscribe(this, &HelpSequence::LevelCanStart);
    _screenDestroyed = LevelManager::m_onScreenDestroyed.Subscribe(this, &HelpSequence::ScreenDestroyed);
}

void HelpSequence::OnDisable()
{
    // Ends both subscriptions, so a disabled component no longer hears the events.
    _canStart.Reset();
    _screenDestroyed.Reset();
}

void HelpSequence::LevelCanStart()
{
    // The string must match the name registered in RegisterFeelMethods.
    Invoke("StartHelpSequence", _delay);
}

void HelpSequence::StartHelpSequence()
{
    if (_panelObject)
    {
        _panelObject->SetActive(true);
    }
}

void HelpSequence::ScreenDestroyed()
{
    if (_panelObject)
    {
        _panelObject->SetActive(false);
    }
}

void HelpSequence::Update()
{
    if (_tr && _cameraTr)
    {
        _tr->SetPosition(_cameraTr->Position() + engine::Vector3(0, 1, 0) * _offset.y +
                         engine::Vector3(1, 0, 0) * _offset.x + engine::Vector3(0, 0, 1) * _offset.z);
    }
}

} // namespace Gribo
