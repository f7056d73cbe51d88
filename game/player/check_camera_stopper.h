// CheckCameraStopper: announces the player entering a camera stopper (with its collider) and
// leaving one. Nothing in the game listens yet; scenes and tools may.
#pragma once

#include "engine/core/event.h"
#include "engine/physics/physics_types.h"
#include "game/player/collision_manager.h"
#include "game/player/collision_suscriber.h"

namespace engine {
class Collider;
}

namespace Gribo {

class CheckCameraStopper final : public CollisionSuscriber
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// The layer of the camera stoppers (kCameraStopperLayer).
        engine::LayerMask m_cameraStopperLayer;
    };

    static engine::Event<void(engine::Collider*)> m_OnCameraStopperEnter;
    static engine::Event<void()> m_OnCameraStopperExit;

    CheckCameraStopper() = default;
    explicit CheckCameraStopper(const Settings& settings) : _cameraStopperLayer(settings.m_cameraStopperLayer)
    {}
    CheckCameraStopper(const CheckCameraStopper& other)
        : CollisionSuscriber(other), _cameraStopperLayer(other._cameraStopperLayer)
    {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CameraStopperEnter(const CollisionManager::ReturnedObject& payload);
    void CameraStopperExit(const CollisionManager::ReturnedObject& payload);

    engine::LayerMask _cameraStopperLayer;

    engine::Subscription _triggerEnter;
    engine::Subscription _triggerExit;
};

} // namespace Gribo
