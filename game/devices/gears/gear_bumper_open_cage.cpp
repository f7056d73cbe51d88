/*
 * Switches its target off when the gear group's victory is raised, then disables itself; it
 * listens only between OnEnable and OnDisable, so an earlier victory is missed.
 */
#include "game/devices/gears/gear_bumper_open_cage.h"

#include "engine/core/scene_object.h"
#include "game/devices/gears/gear_bumper_manager.h"

namespace Gribo {

void GearBumperOpenCage::OnEnable()
{
    _victory = GearBumperManager::m_onVictory.Subscribe(this, &GearBumperOpenCage::Open);
}

void GearBumperOpenCage::OnDisable()
{
    _victory.Reset();
}

void GearBumperOpenCage::Open()
{
    if (engine::SceneObject* target = _target.Get())
    {
        target->SetActive(false);
    }
    SetEnabled(false);
}

} // namespace Gribo
