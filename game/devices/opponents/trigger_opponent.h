// TriggerOpponent: the volume that releases the level's opponents each time the player enters it,
// passing on its bases (one per opponent).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"

#include <vector>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace Gribo {

class TriggerOpponent final : public engine::Behaviour
{
public:
    TriggerOpponent() = default;
    TriggerOpponent(engine::Ref<engine::Collider> collider, std::vector<engine::Ref<engine::Transform>> bases)
        : _collider(collider), _bases(std::move(bases))
    {}
    TriggerOpponent(const TriggerOpponent& other)
        : Behaviour(other), _collider(other._collider), _bases(other._bases)
    {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTriggerEntered(const CollisionManager::ReturnedObject& payload);

    engine::Ref<engine::Collider> _collider;
    std::vector<engine::Ref<engine::Transform>> _bases;
    engine::Subscription _triggerEnter;
};

} // namespace Gribo
