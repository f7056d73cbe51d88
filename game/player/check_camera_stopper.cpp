/*
 * Narrows the player's trigger events to those on the camera stopper layer and raises them again
 * as two static events. The subscriptions last from OnEnable to OnDisable, and both handlers apply
 * the same null and layer test.
 */
#include "game/player/check_camera_stopper.h"

#include "engine/physics/collider.h"

namespace Gribo {

engine::Event<void(engine::Collider*)> CheckCameraStopper::m_OnCameraStopperEnter;
engine::Event<void()> CheckCameraStopper::m_OnCameraStopperExit;

void CheckCameraStopper::OnEnable()
{
    _triggerEnter =
        CollisionManager::m_onTriggerEnter.Subscribe(this, &CheckCameraStopper::CameraStopperEnter);
    _triggerExit = CollisionManager::m_onTriggerExit.Subscribe(this, &CheckCameraStopper::CameraStopperExit);
}

void CheckCameraStopper::OnDisable()
{
    _triggerEnter.Reset();
    _triggerExit.Reset();
}

void CheckCameraStopper::CameraStopperEnter(const CollisionManager::ReturnedObject& payload)
{
    if (payload.m_collider != nullptr && CheckLayer(*payload.m_collider, _cameraStopperLayer))
    {
        m_OnCameraStopperEnter.Raise(payload.m_collider);
    }
}

void CheckCameraStopper::CameraStopperExit(const CollisionManager::ReturnedObject& payload)
{
    if (payload.m_collider != nullptr && CheckLayer(*payload.m_collider, _cameraStopperLayer))
    {
        // Carries no collider, so a listener cannot tell from the event which stopper was left.
        m_OnCameraStopperExit.Raise();
    }
}

} // namespace Gribo
