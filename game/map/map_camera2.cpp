/*
 * Moves a target point over the map from touch or mouse drags and lets the camera rig trail behind
 * it. Awake settles the input method and the start position, Update turns the current input into a
 * bounded step, and LateUpdate pulls the rig along. _targetPosition is the state they share: drags
 * and FollowTo write it and copy it to the target object, whose own transform is read just once,
 * in Awake.
 */
#include "game/map/map_camera2.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input_service.h"
#include "engine/math/smooth_damp.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/platform/platform_service.h"

#include <limits>

namespace Gribo {

MapCamera2::MapCamera2(const Settings& settings)
    : _platforms(settings.m_platforms), _tr(settings.m_tr), _target(settings.m_target),
      _speedCameraPC(settings.m_speedCameraPC), _speedCameraMobile(settings.m_speedCameraMobile),
      _layerMask(settings.m_layerMask), _rayLength(settings.m_rayLength),
      _mobileInputScale(settings.m_mobileInputScale), _timerLimit(settings.m_timerLimit)
{}

// Copies the configuration only. Drag flag, timer, target position and active speed start from
// their defaults, and Awake fills in the last two.
MapCamera2::MapCamera2(const MapCamera2& other)
    : Behaviour(other), _platforms(other._platforms), _tr(other._tr), _target(other._target),
      _speedCameraPC(other._speedCameraPC), _speedCameraMobile(other._speedCameraMobile),
      _layerMask(other._layerMask), _rayLength(other._rayLength), _mobileInputScale(other._mobileInputScale),
      _timerLimit(other._timerLimit)
{}

void MapCamera2::Awake()
{
    // A mobile platform overrides the configured value, but no other platform does, so Mobile in
    // the settings still selects touch input on a computer.
    if (const auto* platform = GetEngine().GetService<engine::PlatformService>();
        platform != nullptr && platform->IsMobilePlatform())
    {
        _platforms = Platforms::Mobile;
    }
    _speedCamera = _platforms == Platforms::Mobile ? _speedCameraMobile : _speedCameraPC;
    if (engine::SceneObject* target = _target.Get())
    {
        _targetPosition = target->GetTransform().Position();
    }
}

void MapCamera2::Update()
{
    // Stops input only. LateUpdate still runs, so the rig finishes its glide, while the drag flag
    // and timer keep their last values.
    if (!_isInteractable)
    {
        return;
    }
    _input3D = engine::Vector3(0.0f);
    _inputExists = false;
    const bool moved = _platforms == Platforms::Mobile ? ReadMobile() : ReadPC();
    if (!moved)
    {
        return;
    }
    MoveWithBounds();
    if (engine::SceneObject* target = _target.Get())
    {
        target->GetTransform().SetPosition(_targetPosition);
    }
}

// Keeps the target's height and, unlike a drag, applies no GroundTest to the point.
void MapCamera2::FollowTo(const engine::Vector3& point)
{
    _targetPosition.x = point.x;
    _targetPosition.z = point.z;
    if (engine::SceneObject* target = _target.Get())
    {
        target->GetTransform().SetPosition(_targetPosition);
    }
}

bool MapCamera2::ReadMobile()
{
    const auto* input = GetEngine().GetService<engine::InputService>();
    if (input == nullptr || input->TouchCount() == 0)
    {
        _timer = 0.0f;
        _isDragging = false;
        return false;
    }
    const engine::Touch& touch = input->GetTouch(0);
    // Counted before the phase check, so a finger resting in place also turns into a drag.
    RunPressTimer();
    if (touch.m_phase != engine::TouchPhase::Moved)
    {
        return false;
    }
    const auto* platform = GetEngine().GetService<engine::PlatformService>();
    const float width = platform != nullptr ? static_cast<float>(platform->ScreenWidth()) : 1.0f;
    const float height = platform != nullptr ? static_cast<float>(platform->ScreenHeight()) : 1.0f;
    // Dividing by the screen size makes a drag independent of resolution, and the minus signs move
    // the target against the finger. With a scale of 2, moving right by 108 of 1080 pixels gives x
    // = -0.1.
    _input3D = engine::Vector3(touch.m_deltaPosition.x / width * _mobileInputScale * -0.5f, 0.0f,
                               -touch.m_deltaPosition.y / height * _mobileInputScale);
    _inputExists = true;
    _isDragging = true;
    return true;
}

bool MapCamera2::ReadPC()
{
    const auto* input = GetEngine().GetService<engine::InputService>();
    if (input == nullptr || !input->GetButton("Fire1"))
    {
        _timer = 0.0f;
        _isDragging = false;
        return false;
    }
    _input3D = engine::Vector3(-input->GetAxis("Mouse X"), 0.0f, -input->GetAxis("Mouse Y"));
    RunPressTimer();
    if (_input3D == engine::Vector3(0.0f))
    {
        return false;
    }
    _inputExists = true;
    _isDragging = true;
    return true;
}

// Adds frame time until the limit is passed. With a limit of 0.25 and frames of 0.1 the timer
// reads 0.1, 0.2, 0.3, and the third frame sets the flag. Real movement sets it at once in the
// readers.
void MapCamera2::RunPressTimer()
{
    if (_timer <= _timerLimit)
    {
        _timer += GetTime().DeltaTime();
    }
    if (_timer > _timerLimit && !_isDragging)
    {
        _isDragging = true;
    }
}

void MapCamera2::MoveWithBounds()
{
    _targetSavedPos = _targetPosition;
    _targetPosition += _input3D;
    const engine::Vector3 saved = _targetSavedPos;
    // Each axis is tried alone from the saved position. With input (0.1, 0, 0.2) and x blocked,
    // the target still advances 0.2 along z.
    const bool alongX = GroundTest(engine::Vector3(saved.x + _input3D.x, saved.y, saved.z));
    const bool alongZ = GroundTest(engine::Vector3(saved.x, saved.y, saved.z + _input3D.z));
    if (!alongX)
    {
        _targetPosition.x = saved.x;
    }
    if (!alongZ)
    {
        _targetPosition.z = saved.z;
    }
}

bool MapCamera2::GroundTest(const engine::Vector3& p)
{
    auto* physics = GetEngine().GetService<engine::PhysicsService>();
    if (physics == nullptr)
    {
        return false;
    }
    // Whatever lies outside the ground layers counts as an obstacle. The small buffer is enough
    // because only a count above zero matters. A mask of all layers leaves nothing that can block.
    const int found = physics->OverlapSphereNonAlloc(p, _rayLength, _colliders, ~_layerMask);
    if (found > 0)
    {
        return false;
    }
    // Starts 1 above p, so ground at p's own height lies below the ray's origin.
    return physics->Raycast(p + engine::Vector3(0.0f, 1.0f, 0.0f), engine::Vector3(0.0f, -1.0f, 0.0f),
                            engine::PhysicsService::kInfinity, _layerMask);
}

void MapCamera2::LateUpdate()
{
    engine::SceneObject* rig = _tr.Get();
    if (rig == nullptr)
    {
        return;
    }
    // A fresh velocity every frame: the rig keeps a fixed share of the distance left, no overshoot.
    engine::Vector3 velocity(0.0f);
    const engine::Vector3 at =
        engine::SmoothDamp(rig->GetTransform().Position(), _targetPosition, velocity, _speedCamera,
                           std::numeric_limits<float>::infinity(), GetTime().DeltaTime());
    rig->GetTransform().SetPosition(at);
}

} // namespace Gribo
