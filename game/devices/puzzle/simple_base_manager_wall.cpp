/*
 * Switches the target from its start state: failure restores that state and victory sets the
 * opposite, so an Enabled target is hidden once the puzzle is solved.
 */
#include "game/devices/puzzle/simple_base_manager_wall.h"

#include "engine/core/scene_object.h"

namespace Gribo {

void SimpleBaseManagerWall::DoThingWhenFailure()
{
    if (_targetObject)
    {
        _targetObject->SetActive(_startState == StartState::Enabled);
    }
}

void SimpleBaseManagerWall::DoThingWhenVictory()
{
    if (_targetObject)
    {
        _targetObject->SetActive(_startState == StartState::Disabled);
    }
}

} // namespace Gribo
