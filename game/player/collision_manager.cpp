/*
 * Relays the physics callbacks on the player to static events, so listeners need no reference to
 * this object. Each callback only picks its event; TriggerEvent does the shared work of checking
 * for listeners, building the payload and raising it.
 */
#include "game/player/collision_manager.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

#include <type_traits>

namespace Gribo {

CollisionManager::ContactEvent CollisionManager::m_onTriggerEnter;
CollisionManager::ContactEvent CollisionManager::m_onTriggerExit;
CollisionManager::ContactEvent CollisionManager::m_onTriggerStay;
CollisionManager::ContactEvent CollisionManager::m_onCollisionEnter;
CollisionManager::ContactEvent CollisionManager::m_onCollisionExit;
CollisionManager::ContactEvent CollisionManager::m_onCollisionStay;

// Thing is deduced from the callback's argument: Collider for triggers, const Collision for solid
// contacts. The branch is chosen at compile time, so one body serves both kinds.
template <class Thing> void CollisionManager::TriggerEvent(const ContactEvent& event, Thing& thing)
{
    if (!event.HasSubscribers())
    {
        return;
    }
    const engine::Collision* collision = nullptr;
    engine::Collider* collider = nullptr;
    // The const is stripped before comparing because the contact callbacks pass a const Collision,
    // which would otherwise not match.
    if constexpr (std::is_same_v<std::remove_const_t<Thing>, engine::Collision>)
    {
        collision = &thing;
        collider = &thing.GetCollider();
    }
    else if constexpr (std::is_base_of_v<engine::Collider, Thing>)
    {
        // A trigger has no contact record, so collision stays null and listeners must test it
        // before use.
        collider = &thing;
    }
    // On the stack: a steady contact raises every step and must not allocate.
    const ReturnedObject payload(_playerRB.Get(), collision, collider);
    event.Raise(payload);
}

void CollisionManager::OnTriggerEnter(engine::Collider& other)
{
    TriggerEvent(m_onTriggerEnter, other);
}

void CollisionManager::OnTriggerExit(engine::Collider& other)
{
    TriggerEvent(m_onTriggerExit, other);
}

void CollisionManager::OnTriggerStay(engine::Collider& other)
{
    TriggerEvent(m_onTriggerStay, other);
}

void CollisionManager::OnContactBegin(const engine::Collision& collision)
{
    TriggerEvent(m_onCollisionEnter, collision);
}

void CollisionManager::OnContactEnd(const engine::Collision& collision)
{
    TriggerEvent(m_onCollisionExit, collision);
}

void CollisionManager::OnContactStay(const engine::Collision& collision)
{
    TriggerEvent(m_onCollisionStay, collision);
}

} // namespace Gribo
