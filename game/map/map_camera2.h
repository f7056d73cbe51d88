// MapCamera2: the dragged map camera. Each frame while interactable it reads the drag (the first
// touch on a phone, "Fire1" with the mouse axes on a computer), moves the target point by it and
// refuses, axis by axis, a move off the map's ground or into an obstacle, so the target slides
// along the ground's edge. Late each frame the camera rig glides after the target. A press held
// longer than _timerLimit counts as a drag: islands then ignore taps until it ends.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/math_types.h"
#include "engine/physics/physics_types.h"

#include <array>

namespace Gribo {

class MapCamera2 final : public engine::Behaviour
{
public:
    enum class Platforms
    {
        PC = 0,
        Mobile = 1,
    };

    struct Settings
    {
        Platforms m_platforms = Platforms::PC;
        /// The camera rig, which glides after the target.
        engine::Ref<engine::SceneObject> m_tr;
        /// The point the camera looks at.
        engine::Ref<engine::SceneObject> m_target;
        float m_speedCameraPC = 7.5f;
        float m_speedCameraMobile = 15.0f;
        /// The layers of the map's ground.
        engine::LayerMask m_layerMask = engine::LayerMask::All();
        /// Radius of the obstacle test around a candidate position.
        float m_rayLength = 0.1f;
        float m_mobileInputScale = 2.0f;
        /// Seconds from which a press counts as a drag.
        float m_timerLimit = 0.25f;
    };

    MapCamera2() = default;
    explicit MapCamera2(const Settings& settings);
    MapCamera2(const MapCamera2& other);

    bool m_isDraggin() const { return _isDragging; }
    bool p_isInteractable() const { return _isInteractable; }
    void p_isInteractable(bool interactable) { _isInteractable = interactable; }
    Platforms p_platforms() const { return _platforms; }
    float p_speedCamera() const { return _speedCamera; }
    const engine::Vector3& p_targetPosition() const { return _targetPosition; }
    float p_timer() const { return _timer; }

    /// Sends the target over a point of the map (the gamepad's focused island); the rig glides after.
    void FollowTo(const engine::Vector3& point);

    /// Whether the target may stand at p: on the ground and clear of obstacles.
    bool GroundTest(const engine::Vector3& p);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool ReadMobile();
    bool ReadPC();
    void RunPressTimer();
    void MoveWithBounds();

    engine::Vector3 _input3D{0.0f};
    bool _inputExists = false;
    Platforms _platforms = Platforms::PC;
    engine::Ref<engine::SceneObject> _tr;
    engine::Ref<engine::SceneObject> _target;
    float _speedCameraPC = 7.5f;
    float _speedCameraMobile = 15.0f;
    float _speedCamera = 7.5f;
    engine::LayerMask _layerMask = engine::LayerMask::All();
    engine::Vector3 _targetSavedPos{0.0f};
    float _rayLength = 0.1f;
    std::array<engine::Collider*, 5> _colliders{};
    engine::Vector3 _targetPosition{0.0f};
    float _mobileInputScale = 2.0f;
    bool _isDragging = false;
    float _timer = 0.0f;
    float _timerLimit = 0.25f;
    bool _isInteractable = true;
};

} // namespace Gribo
