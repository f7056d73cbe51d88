// The push buttons' actions: each raises one of the drones' commands with the stations set on it,
// only when at least one drone listens. MOVE sends the drone waiting on _myStation to _station;
// GET makes the drone waiting on _station fetch the bomb over _stationAction; DROP makes the drone
// waiting on _station let its bomb go.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/devices/drones/button_push.h"

namespace engine {
class Transform;
}

namespace Gribo {

class DroneBomb;

class ButtonPushActionDroneMove final : public engine::Behaviour, public IButtonPushAction
{
public:
    ButtonPushActionDroneMove(engine::Ref<engine::Transform> station,
                              engine::Ref<engine::Transform> myStation)
        : _station(station), _myStation(myStation)
    {}
    ButtonPushActionDroneMove(const ButtonPushActionDroneMove& other) = default;

    void TriggerEvent() override;

private:
    engine::Ref<engine::Transform> _station;
    engine::Ref<engine::Transform> _myStation;
};

class ButtonPushActionDroneGet final : public engine::Behaviour, public IButtonPushAction
{
public:
    ButtonPushActionDroneGet(engine::Ref<engine::Transform> station,
                             engine::Ref<engine::Transform> stationAction, engine::Ref<DroneBomb> droneBomb)
        : _station(station), _stationAction(stationAction), _droneBomb(droneBomb)
    {}
    ButtonPushActionDroneGet(const ButtonPushActionDroneGet& other) = default;

    void TriggerEvent() override;

private:
    engine::Ref<engine::Transform> _station;
    engine::Ref<engine::Transform> _stationAction;
    engine::Ref<DroneBomb> _droneBomb;
};

class ButtonPushActionDroneDrop final : public engine::Behaviour, public IButtonPushAction
{
public:
    explicit ButtonPushActionDroneDrop(engine::Ref<engine::Transform> station) : _station(station) {}
    ButtonPushActionDroneDrop(const ButtonPushActionDroneDrop& other) = default;

    void TriggerEvent() override;

private:
    engine::Ref<engine::Transform> _station;
};

} // namespace Gribo
