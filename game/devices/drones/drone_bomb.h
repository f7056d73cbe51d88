// DroneBomb: what a drone fetches and carries. Released, it falls straight down to the ground hit
// by a ray, levelling out, and on landing activates the nearest of its splatters; it stays visible
// for a while, then hides and can be fetched again.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "engine/physics/physics_types.h"
#include "game/devices/drones/drone_splatter.h"
#include "game/level/game_object_and_transform.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
} // namespace engine

namespace Gribo {

class DroneBomb final : public engine::Behaviour
{
public:
    enum class State : int32_t
    {
        Idle = 0,
        Dropped = 1,
        Last = 2,
    };

    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::Animator> m_animator;
        /// The visible bomb: activated when grabbed, hidden some time after landing.
        GameObjectAndTransform m_objetToGrab;
        engine::LayerMask m_layers;
        float m_moveSpeedMax = 0.0f; ///< bound of the fraction of the way covered per frame
        float m_acceleration = 0.0f; ///< fall factor gained per second
        float m_turnSpeed = 0.0f;
        float m_distanceForLastAnimation = 0.0f;
        float m_timerEnd = 0.0f; ///< seconds the landed bomb stays visible
        std::vector<engine::Ref<DroneSplatter>> m_droneSplatters;
        engine::Ref<engine::AudioSource> m_audioSource;
    };

    static constexpr float kLandingDistance = 0.01f;

    explicit DroneBomb(Settings settings);
    DroneBomb(const DroneBomb& other) = default;

    /// Called by the drone that lets the bomb go.
    void Drop();
    /// Called by the drone as it grabs the bomb.
    void PlaySoundGet();

    /// The candidates, in the order that breaks ties; set once every splatter is built.
    void p_droneSplatters(std::vector<engine::Ref<DroneSplatter>> splatters)
    {
        _droneSplatters = std::move(splatters);
    }
    State p_state() const { return _state; }
    DroneSplatter* p_currentSplatter() const { return _currentSplatter.Get(); }

    GameObjectAndTransform m_objetToGrab;

protected:
    void Update() override;

private:
    void Land();

    engine::Ref<engine::Animator> _animator;
    engine::LayerMask _layers;
    engine::RaycastHit _hitInfo;
    engine::Vector3 _targetPoint{0.0f};
    float _moveSpeedMax;
    float _acceleration;
    float _moveSpeed = 0.0f;
    float _turnSpeed;
    float _distanceForLastAnimation;
    float _timerEnd;
    float _timer = 0.0f;
    State _state = State::Idle;
    bool _isAnimationStarted = false;
    engine::Ref<DroneSplatter> _currentSplatter;
    std::vector<engine::Ref<DroneSplatter>> _droneSplatters;
    engine::Ref<engine::AudioSource> _audioSource;
};

} // namespace Gribo
