// CollisionManager: the contact relay on the player body. Every contact moment the physics reports
// for the player (trigger enter, exit, stay; solid contact begin, end, stay) is raised as one of
// six static events with a fresh ReturnedObject, built only when the event has subscribers. The
// payload and the contact record it points to live for the raise only: copy what you need.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace engine {
class Collider;
class Collision;
class Rigidbody;
} // namespace engine

namespace Gribo {

class CollisionManager final : public engine::Behaviour
{
public:
    class ReturnedObject
    {
    public:
        /// Note the order: body, record, collider.
        ReturnedObject(engine::Rigidbody* playerRB, const engine::Collision* collision,
                       engine::Collider* collider)
            : m_collision(collision), m_collider(collider), m_playerRB(playerRB)
        {}

        /// The solid contact's record; null for the trigger events.
        const engine::Collision* const m_collision;
        /// The other collider (the trigger volume, or the collider touched).
        engine::Collider* const m_collider;
        engine::Rigidbody* const m_playerRB;
    };

    using ContactEvent = engine::Event<void(const ReturnedObject&)>;

    static ContactEvent m_onTriggerEnter;
    static ContactEvent m_onTriggerExit;
    static ContactEvent m_onTriggerStay;
    static ContactEvent m_onCollisionEnter;
    static ContactEvent m_onCollisionExit;
    static ContactEvent m_onCollisionStay;

    CollisionManager() = default;
    explicit CollisionManager(engine::Ref<engine::Rigidbody> playerRB) : _playerRB(playerRB) {}
    CollisionManager(const CollisionManager& other) : Behaviour(other), _playerRB(other._playerRB) {}

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnContactBegin(const engine::Collision& collision) override;
    void OnContactEnd(const engine::Collision& collision) override;
    void OnContactStay(const engine::Collision& collision) override;

private:
    template <class Thing> void TriggerEvent(const ContactEvent& event, Thing& thing);

    engine::Ref<engine::Rigidbody> _playerRB;
};

} // namespace Gribo
