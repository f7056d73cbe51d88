// TurningCubeSide: a cube face that plays its turning animation (the trigger Active) whenever the
// player touches it, whatever the character.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace Gribo {

class TurningCubeSide final : public engine::Behaviour
{
public:
    struct Settings
    {
        engine::Ref<engine::Animator> m_animator;
        /// The face the player touches.
        engine::Ref<engine::Collider> m_collider;
    };

    TurningCubeSide() = default;
    explicit TurningCubeSide(const Settings& settings) : _settings(settings) {}
    TurningCubeSide(const TurningCubeSide& other) : Behaviour(other), _settings(other._settings) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTouch(const CollisionManager::ReturnedObject& payload);

    Settings _settings;
    engine::Subscription _collisionEnter;
};

} // namespace Gribo
