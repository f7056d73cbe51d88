// ManureBox: a box of manure that splashes particles where the player lands in it. After a splash
// it waits until the player has gone farther than m_maxDistance from it before splashing again.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
} // namespace engine

namespace Gribo {

class ManureBox final : public engine::Behaviour
{
public:
    struct Settings
    {
        /// Collider of the manure.
        engine::Ref<engine::Collider> m_collider;
        /// Transform of the splash.
        engine::Ref<engine::Transform> m_particlesTransform;
        engine::Ref<engine::ParticleSystem> m_particleSystem;
        float m_maxDistance = 1.0f;
    };

    ManureBox() = default;
    explicit ManureBox(const Settings& settings) : _settings(settings) {}
    ManureBox(const ManureBox& other) : Behaviour(other), _settings(other._settings) {}

    bool p_isIn() const { return _isIn; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTouch(const CollisionManager::ReturnedObject& payload);

    Settings _settings;
    /// The player's, taken from the first contact.
    engine::Ref<engine::Rigidbody> _playerRb;
    bool _isIn = false;
    engine::Subscription _collisionEnter;
};

} // namespace Gribo
