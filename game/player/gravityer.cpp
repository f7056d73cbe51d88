/*
 * Recomputes the world's gravity each frame in a fixed order: a platform mapping fills
 * _acceleration, Update limits it, scales it by _gravityForce and hands the result to the physics
 * service. The mappings negate their inputs because the force is normally negative, and the two
 * signs cancel.
 */
#include "game/player/gravityer.h"

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_service.h"
#include "engine/platform/platform_service.h"

namespace Gribo {

Gravityer::Gravityer(const Settings& settings)
    : _platforms(settings.m_platforms), _functionType(settings.m_functionType),
      _gravityForce(settings.m_gravityForce), _accelerationLimit(settings.m_accelerationLimit)
{}

Gravityer::Gravityer(const Gravityer& other)
    : Behaviour(other), _platforms(other._platforms), _functionType(other._functionType),
      _gravityForce(other._gravityForce), _accelerationLimit(other._accelerationLimit)
{}

// Detection only switches towards Mobile; a scene set to Mobile keeps that setting on a computer.
void Gravityer::Awake()
{
    const auto* platform = GetEngine().GetService<engine::PlatformService>();
    if (platform != nullptr && platform->IsMobilePlatform())
    {
        _platforms = Platforms::Mobile;
    }
}

engine::Vector3 Gravityer::DeviceAcceleration() const
{
    const auto* input = GetEngine().GetService<engine::InputService>();
    return input != nullptr ? input->Acceleration() : engine::Vector3(0.0f);
}

// Gives the input before any mapping, sign change or limit, and zero when there is no input
// service.
engine::Vector3 Gravityer::p_inputAcceleration() const
{
    switch (_platforms)
    {
    case Platforms::Mobile:
        return DeviceAcceleration();
    case Platforms::PC:
        if (const auto* input = GetEngine().GetService<engine::InputService>())
        {
            return engine::Vector3(input->GetAxis("Horizontal"), input->GetAxis("Vertical"), 0.0f);
        }
        break;
    }
    return engine::Vector3(0.0f);
}

void Gravityer::Update()
{
    switch (_platforms)
    {
    case Platforms::Mobile:
        if (_functionType == FunctionType::YConstant)
        {
            SetAccelerationV2();
        }
        else if (_functionType == FunctionType::YRelativeToTerminal)
        {
            SetAccelerationV3();
        }
        break;
    case Platforms::PC:
        SetAccelerationForPC();
        break;
    }

    // The squared length is what is compared with the limit.
    if (glm::dot(_acceleration, _acceleration) > _accelerationLimit)
    {
        _acceleration = engine::ClampMagnitude(engine::Normalize(_acceleration), _accelerationLimit);
    }
    _gravity = _acceleration * _gravityForce;
    if (auto* physics = GetEngine().GetService<engine::PhysicsService>())
    {
        physics->SetGravity(_gravity);
    }
}

void Gravityer::SetAccelerationV2()
{
    const engine::Vector3 a = DeviceAcceleration();
    // Y is held at 1 and the device's z is ignored, so tilting slopes gravity but, with a negative
    // force, cannot turn it upwards.
    _acceleration = engine::Vector3(-a.x, 1.0f, -a.y);
}

void Gravityer::SetAccelerationV3()
{
    const engine::Vector3 a = DeviceAcceleration();
    // The device's z drives the vertical: a reading of (0, 0, -1) maps to (0, 1, 0), which a
    // negative force turns into downward gravity, and (0, 0, 1) gives the reverse.
    _acceleration = engine::Vector3(-a.x, -a.z, -a.y);
}

void Gravityer::SetAccelerationForPC()
{
    const auto* input = GetEngine().GetService<engine::InputService>();
    const float h = input != nullptr ? input->GetAxis("Horizontal") : 0.0f;
    const float w = input != nullptr ? input->GetAxis("Vertical") : 0.0f;
    const bool fire = input != nullptr && input->GetButton("Fire1");
    // Keeps a centred axis at plain zero, where negating it would give -0.
    _acceleration.x = h == 0.0f ? 0.0f : -h;
    _acceleration.z = w == 0.0f ? 0.0f : -w;
    // With the default force and limit, y is 9.81 without fire. A full horizontal axis gives (-1,
    // 9.81, 0), which ends as gravity of about (0.99, -9.76, 0), a slope of roughly 6 degrees.
    _acceleration.y = fire ? _gravityForce : -_gravityForce;
}

} // namespace Gribo
