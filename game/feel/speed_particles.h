// SpeedParticles: on the player, throws a burst of particles where a fast hit on the side of the
// ball touched a tagged surface (not from above or below), then brings the particles back to the
// ball's centre a while later.
#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"

#include <string>

namespace engine {
class ParticleSystem;
class Rigidbody;
class Transform;
} // namespace engine

namespace Gribo {

class SpeedParticles final : public engine::Behaviour
{
public:
    struct Settings
    {
        engine::Ref<engine::ParticleSystem> m_speedParticles;
        /// Tag of the surfaces that throw particles.
        std::string m_tag;
        engine::Ref<engine::Rigidbody> m_playerRb;
        /// Compared with the squared speed, (m/s)^2.
        float m_speedThreshold = 1.0f;
        /// The ball's centre, where the particles rest.
        engine::Ref<engine::Transform> m_centerTr;
        /// Half height (m) of the band around the centre that counts as a side hit.
        float m_distanceFromCenter = 0.1f;
        /// Seconds before the particles go back.
        float m_countLimit = 1.0f;
    };

    SpeedParticles() = default;
    explicit SpeedParticles(Settings settings);
    SpeedParticles(const SpeedParticles& other) = default;

    bool p_hasTouched() const { return _hasTouched; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HaveContact(const CollisionManager::ReturnedObject& payload);

    engine::Ref<engine::ParticleSystem> _speedParticles;
    std::string _tag;
    engine::Ref<engine::Rigidbody> _playerRb;
    float _speedThreshold = 1.0f;
    engine::Ref<engine::Transform> _centerTr;
    float _distanceFromCenter = 0.1f;
    float _counter = 0.0f;
    float _countLimit = 1.0f;
    bool _hasTouched = false;

    engine::Subscription _enter;
};

} // namespace Gribo
