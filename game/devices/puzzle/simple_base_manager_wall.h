// SimpleBaseManagerWall: the puzzle's manager that shows or hides a target object (a wall) when
// the puzzle is solved, and puts it back when the solution is broken.
#pragma once

#include "game/devices/puzzle/simple_base_manager.h"

namespace engine {
class SceneObject;
}

namespace Gribo {

class SimpleBaseManagerWall final : public SimpleBaseManager
{
public:
    /// How the target is before the puzzle is solved.
    enum class StartState : int32_t
    {
        Enabled = 0,
        Disabled = 1,
    };

    SimpleBaseManagerWall(const Settings& settings, engine::Ref<engine::SceneObject> targetObject,
                          StartState startState)
        : SimpleBaseManager(settings), _targetObject(targetObject), _startState(startState)
    {}
    SimpleBaseManagerWall(const SimpleBaseManagerWall& other) = default;

protected:
    void DoThingWhenFailure() override;
    void DoThingWhenVictory() override;

private:
    engine::Ref<engine::SceneObject> _targetObject;
    StartState _startState = StartState::Enabled;
};

} // namespace Gribo
