/*
 * Listens for trigger entries while enabled and, when the collider entered is its own, raises the
 * static release event with its bases.
 */
#include "game/devices/opponents/trigger_opponent.h"

#include "engine/physics/collider.h"
#include "game/devices/opponents/opponent_manager.h"

namespace Gribo {

void TriggerOpponent::OnEnable()
{
    _triggerEnter = CollisionManager::m_onTriggerEnter.Subscribe(this, &TriggerOpponent::OnTriggerEntered);
}

void TriggerOpponent::OnDisable()
{
    _triggerEnter.Reset();
}

void TriggerOpponent::OnTriggerEntered(const CollisionManager::ReturnedObject& payload)
{
    // The event is shared by all these volumes, so each filters for its own; the null test keeps a
    // missing collider from matching an empty reference.
    if (payload.m_collider != nullptr && payload.m_collider == _collider.Get())
    {
        OpponentManager::m_onActivateOpponents.Raise(_bases);
    }
}

} // namespace Gribo
