/*
 * Forwards a button press to the drones through Drone's static events. The references are resolved
 * at the press, and the receiving drones compare the resulting pointers with their own station.
 */
#include "game/devices/drones/button_push_actions.h"

#include "engine/core/transform.h"
#include "game/devices/drones/drone.h"
#include "game/devices/drones/drone_bomb.h"

namespace Gribo {

void ButtonPushActionDroneMove::TriggerEvent()
{
    // The destination goes first, then the station whose drone should leave.
    if (Drone::m_onButtonPressedMOVE.HasSubscribers())
    {
        Drone::m_onButtonPressedMOVE.Raise(_station.Get(), _myStation.Get());
    }
}

void ButtonPushActionDroneGet::TriggerEvent()
{
    if (Drone::m_onButtonPressedGET.HasSubscribers())
    {
        Drone::m_onButtonPressedGET.Raise(_station.Get(), _stationAction.Get(), _droneBomb.Get());
    }
}

void ButtonPushActionDroneDrop::TriggerEvent()
{
    if (Drone::m_onButtonPressedDROP.HasSubscribers())
    {
        Drone::m_onButtonPressedDROP.Raise(_station.Get());
    }
}

} // namespace Gribo
