// BumperControl: on the player, gives the level's bumpers their kick. A contact with a tagged
// collider of a Bumper pushes the ball along the bumper's up axis, plays the bumper's sound and
// sets its Active trigger. A level without bumpers leaves it disabled.
#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"

#include <string>
#include <unordered_map>

namespace engine {
class Collider;
class Rigidbody;
class Transform;
} // namespace engine

namespace Gribo {

class Bumper;

class BumperControl final : public engine::Behaviour
{
public:
    struct Settings
    {
        /// The bumpers' tag.
        std::string m_tag;
        engine::Ref<engine::Rigidbody> m_rb;
        engine::Ref<engine::Transform> m_centerTr;
    };

    BumperControl() = default;
    explicit BumperControl(Settings settings)
        : _tag(std::move(settings.m_tag)), _rb(settings.m_rb), _centerTr(settings.m_centerTr)
    {}
    BumperControl(const BumperControl& other) = default;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Kick(const CollisionManager::ReturnedObject& payload);

    std::string _tag;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::Transform> _centerTr;
    std::unordered_map<const engine::Collider*, engine::Ref<Bumper>> _dict;

    engine::Subscription _enter;
};

} // namespace Gribo
