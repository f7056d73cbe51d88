// OpponentManager: the level's opponents. A release moves each opponent's start base onto the base
// of the same index and schedules its appearance; the general retreat sends every opponent away.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

#include <span>
#include <vector>

namespace engine {
class Transform;
}

namespace Gribo {

class Opponent;

class OpponentManager final : public engine::Behaviour
{
public:
    /// A release, with one base per opponent in the manager's order.
    static engine::Event<void(std::span<const engine::Ref<engine::Transform>>)> m_onActivateOpponents;
    /// Every opponent shrinks away.
    static engine::Event<void()> m_onDisableOpponents;

    OpponentManager() = default;
    explicit OpponentManager(std::vector<engine::Ref<Opponent>> allOpponents)
        : _allOpponents(std::move(allOpponents))
    {}
    OpponentManager(const OpponentManager& other) : Behaviour(other), _allOpponents(other._allOpponents) {}

    size_t p_count() const { return _allOpponents.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ActivateOpponents(std::span<const engine::Ref<engine::Transform>> bases);
    void DisableOpponents();

    std::vector<engine::Ref<Opponent>> _allOpponents;
    engine::Subscription _activate;
    engine::Subscription _disable;
};

} // namespace Gribo
