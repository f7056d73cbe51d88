// CeilingCollision: a self-contained crack display. A fast, flat hit of the ceiling from below
// shows the next crack image where the hit is seen on the screen (within a tolerance beyond the
// edges, in screen pixels, no canvas scaling); the last image only logs the game over.
#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "game/player/collision_manager.h"
#include "game/player/collision_suscriber.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class RectTransform;
class Rigidbody;
class SceneObject;
} // namespace engine

namespace Gribo {

class CeilingCollision final : public CollisionSuscriber
{
public:
    struct BreakageImage
    {
        engine::Ref<engine::SceneObject> m_imageGameObject;
        /// Filled on creation from the object.
        engine::Ref<engine::RectTransform> m_imageRectTransfom;
    };

    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::Camera> m_camera;
        /// The tag of the ceiling's collider.
        std::string m_checkedTag;
        engine::Ref<engine::Rigidbody> m_playerRb;
        /// A hit counts when the player's squared speed, (units/s)^2, is greater than this.
        float m_speedThreshold = 0.0f;
        /// Cracks already shown.
        int m_currentBreakage = 0;
        /// Pixels beyond each screen edge that still count as on the screen.
        engine::Vector2 m_screenOffset{0.0f};
        /// The crack images' objects, inactive, in order.
        std::vector<engine::Ref<engine::SceneObject>> m_breakageImages;
    };

    CeilingCollision() = default;
    explicit CeilingCollision(const Settings& settings);
    CeilingCollision(const CeilingCollision& other);

    int p_currentBreakage() const { return _currentBreakage; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HaveContact(const CollisionManager::ReturnedObject& payload);

    engine::Ref<engine::Camera> _camera;
    std::string _checkedTag;
    engine::Ref<engine::Rigidbody> _playerRb;
    float _speedThreshold = 0.0f;
    int _currentBreakage = 0;
    engine::Vector2 _screenOffset{0.0f};
    std::vector<BreakageImage> _breakageImages;

    engine::Subscription _collisionEnter;
};

} // namespace Gribo
