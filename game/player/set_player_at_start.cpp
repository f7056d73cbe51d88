/*
 * While enabled, waits on the level manager's static start event; StartMe then hands the body to
 * the physics simulation and switches this behaviour off.
 */
#include "game/player/set_player_at_start.h"

#include "engine/physics/rigidbody.h"
#include "game/level/level_manager.h"

namespace Gribo {

void SetPlayerAtStart::OnEnable()
{
    _levelCanStart = LevelManager::m_onLevelCanStart.Subscribe(this, &SetPlayerAtStart::StartMe);
}

void SetPlayerAtStart::OnDisable()
{
    _levelCanStart.Reset();
}

void SetPlayerAtStart::StartMe()
{
    if (_rb)
    {
        _rb->SetUseGravity(true);
        _rb->SetKinematic(false);
    }
    SetEnabled(false);
}

} // namespace Gribo
