/*
 * Tests the watched height every frame and deactivates the object below the limit; nothing here
 * reactivates it.
 */
#include "game/devices/flies/fly_check_y_position.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace Gribo {

void FlyCheckYPosition::Update()
{
    if (_tr && _go && _tr->Position().y < _minHeight)
    {
        _go->SetActive(false);
    }
}

} // namespace Gribo
