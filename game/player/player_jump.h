// PlayerJump: the hop. Every physics step, while a ray from the player's centre straight down
// meets a brick, the gyroscope's user acceleration (its length, clamped) pushes the body upward,
// toward the ceiling; a still phone pushes with zero, an airborne player is never pushed.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

namespace Gribo {

class PlayerJump final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// Where the ground ray starts (the player's centre).
        engine::Ref<engine::Transform> m_tr;
        engine::Ref<engine::Rigidbody> m_rb;
        engine::LayerMask m_bricksLayerMask;
        float m_rayLength = 0.0f;
        /// Upper bound of the push, in g of user acceleration.
        float m_magnitudeClampedMax = 0.0f;
        engine::ForceMode m_forceMode = engine::ForceMode::Force;
    };

    PlayerJump() = default;
    explicit PlayerJump(const Settings& settings);
    PlayerJump(const PlayerJump& other);

    /// The last clamped push magnitude.
    float p_inputGyroAccelerationMagnitude() const { return _inputGyroAccelerationMagnitude; }

protected:
    void FixedUpdate() override;

private:
    engine::Ref<engine::Transform> _tr;
    engine::Ref<engine::Rigidbody> _rb;
    engine::LayerMask _bricksLayerMask;
    float _rayLength = 0.0f;
    float _inputGyroAccelerationMagnitude = 0.0f;
    float _magnitudeClampedMax = 0.0f;
    engine::ForceMode _forceMode = engine::ForceMode::Force;
    bool _reportedMissing = false;
};

} // namespace Gribo
