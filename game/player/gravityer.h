// Gravityer: turns the tilt of the phone into the world's gravity, every frame. On a phone it
// reads the accelerometer through one of two mappings; on a computer the "Horizontal" and
// "Vertical" axes slope the world and "Fire1" turns gravity toward the ceiling. The tilt vector is
// limited, scaled by the gravity force and set as the physics world's gravity, which stays in
// force after this behaviour is gone.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/math_types.h"

#include <cstdint>

namespace Gribo {

class Gravityer final : public engine::Behaviour
{
public:
    enum class Platforms : int32_t
    {
        PC = 0,
        Mobile = 1,
    };
    enum class FunctionType : int32_t
    {
        YConstant = 0,
        YRelativeToTerminal = 1,
    };

    /// What the scene sets up.
    struct Settings
    {
        /// Replaced by Mobile on creation when the program runs on a mobile platform.
        Platforms m_platforms = Platforms::PC;
        FunctionType m_functionType = FunctionType::YConstant;
        /// Negative: gravity points down for a level phone.
        float m_gravityForce = -9.81f;
        /// Threshold (compared with the squared length) and cap of the tilt vector.
        float m_accelerationLimit = 1.0f;
    };

    Gravityer() = default;
    explicit Gravityer(const Settings& settings);
    Gravityer(const Gravityer& other);

    /// The raw input of the current platform: the accelerometer on Mobile, the two axes on PC.
    engine::Vector3 p_inputAcceleration() const;
    Platforms p_platforms() const { return _platforms; }
    /// The limited tilt vector and the gravity set in the last frame.
    const engine::Vector3& p_acceleration() const { return _acceleration; }
    const engine::Vector3& p_gravity() const { return _gravity; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetAccelerationV2();
    void SetAccelerationV3();
    void SetAccelerationForPC();
    engine::Vector3 DeviceAcceleration() const;

    Platforms _platforms = Platforms::PC;
    FunctionType _functionType = FunctionType::YConstant;
    float _gravityForce = -9.81f;
    engine::Vector3 _acceleration{0.0f};
    float _accelerationLimit = 1.0f;
    engine::Vector3 _gravity{0.0f};
};

} // namespace Gribo
