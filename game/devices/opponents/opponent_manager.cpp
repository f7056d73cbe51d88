/*
 * Relays two static events to a list of opponents: a release pairs opponent i with base i, sets
 * its start position and activates it, and a retreat shrinks them. Since the events are static,
 * whoever raises them needs no pointer to a manager, and a manager hears them only between
 * OnEnable and OnDisable.
 */
#include "game/devices/opponents/opponent_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/devices/opponents/opponent.h"

namespace Gribo {

engine::Event<void(std::span<const engine::Ref<engine::Transform>>)> OpponentManager::m_onActivateOpponents;
engine::Event<void()> OpponentManager::m_onDisableOpponents;

void OpponentManager::OnEnable()
{
    _activate = m_onActivateOpponents.Subscribe(this, &OpponentManager::ActivateOpponents);
    _disable = m_onDisableOpponents.Subscribe(this, &OpponentManager::DisableOpponents);
}

void OpponentManager::OnDisable()
{
    _activate.Reset();
    _disable.Reset();
}

void OpponentManager::ActivateOpponents(std::span<const engine::Ref<engine::Transform>> bases)
{
    // Extra bases are ignored: 4 bases for 3 opponents release all three, while 2 bases for 3
    // release none.
    if (bases.size() < _allOpponents.size())
    {
        // Refused whole rather than reading past the bases given.
        engine::LogError("opponents", GetObject().Path(),
                         "a release gives %zu bases for %zu opponents; none released", bases.size(),
                         _allOpponents.size());
        return;
    }
    for (size_t i = 0; i < _allOpponents.size(); ++i)
    {
        Opponent* opponent = _allOpponents[i].Get();
        const engine::Transform* base = bases[i].Get();
        // An empty reference skips this pair only; later opponents still keep the base of their
        // own index.
        if (opponent == nullptr || base == nullptr)
        {
            continue;
        }
        // Set before activation, so the appearance already has its position.
        opponent->SetStartBasePosition(base->Position());
        opponent->SetMeActive();
    }
}

void OpponentManager::DisableOpponents()
{
    for (const engine::Ref<Opponent>& opponent : _allOpponents)
    {
        if (Opponent* one = opponent.Get())
        {
            one->SetMeShrink();
        }
    }
}

} // namespace Gribo
