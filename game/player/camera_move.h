// CameraMove: the camera carrier. Every physics step it glides (smooth damp) in the plane y = 0
// toward its target: the player, or the camera stopper the player is in. Late in every frame in
// which it is within 1 unit of the player it raises m_onNearPlayer(true), which releases a player
// that waits on its respawn point.
#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/math_types.h"
#include "engine/math/smooth_damp.h"
#include "engine/physics/physics_types.h"
#include "game/player/collision_manager.h"
#include "game/player/collision_suscriber.h"

namespace engine {
class Transform;
}

namespace Gribo {

class CameraMove final : public CollisionSuscriber
{
public:
    /// Carrier-to-player distance, in units, below which the carrier counts as near.
    static constexpr float kNearDistance = 1.0f;

    /// What the scene sets up.
    struct Settings
    {
        /// The player body's transform.
        engine::Ref<engine::Transform> m_playerTr;
        /// Smooth time of the glide, seconds.
        float m_smoothTime = 0.3f;
        /// Speed cap of the glide, units per second.
        float m_maxSpeed = engine::kNoSpeedLimit;
        /// The layer of the camera stoppers (kCameraStopperLayer).
        engine::LayerMask m_cameraStopperLayer;
    };

    /// Raised with true late in every frame while the carrier is near the player; never with false.
    static engine::Event<void(bool)> m_onNearPlayer;

    CameraMove() = default;
    explicit CameraMove(const Settings& settings);
    CameraMove(const CameraMove& other);

    engine::Transform* p_targetTransform() const { return _targetTransform.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void GetNewTarget2(const CollisionManager::ReturnedObject& payload);
    void SetPlayerAsTarget2(const CollisionManager::ReturnedObject& payload);

    engine::Ref<engine::Transform> _targetTransform;
    engine::Vector3 _targetPosition{0.0f};
    engine::Ref<engine::Transform> _playerTr;
    engine::Ref<engine::Transform> _tr;
    engine::Vector3 _velocity{0.0f};
    float _smoothTime = 0.3f;
    float _maxSpeed = engine::kNoSpeedLimit;
    engine::LayerMask _cameraStopperLayer;

    engine::Subscription _triggerEnter;
    engine::Subscription _triggerExit;
};

} // namespace Gribo
