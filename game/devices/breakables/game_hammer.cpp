/*
 * Runs a two-state timer for the hammer and, separately, listens to the player's collisions.
 * Update counts up in Idle, sets the trigger and waits in Active until the animator reports the
 * resting state, while OnTouch narrows the shared collision event down to hits of this head. The
 * two paths share no state, so a hit counts during the wait as well as during the strike.
 */
#include "game/devices/breakables/game_hammer.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/flow/animator_id.h"
#include "game/player/falling_reset_position.h"

#include <cmath>

namespace Gribo {

void GameHammer::Awake()
{
    _animationName = "Idle";
}

void GameHammer::OnEnable()
{
    _collisionEnter = CollisionManager::m_onCollisionEnter.Subscribe(this, &GameHammer::OnTouch);
}

void GameHammer::OnDisable()
{
    _collisionEnter.Reset();
}

void GameHammer::Update()
{
    engine::Animator* animator = _settings.m_animator.Get();
    if (animator == nullptr)
    {
        return;
    }
    switch (_state)
    {
    case State::Idle:
        _timer += GetTime().DeltaTime();
        if (_timer > _settings.m_timeToWait)
        {
            animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Active));
            _state = State::Active;
        }
        break;
    case State::Active:
        // From the frame after the trigger: the controller holds the trigger until it uses it.
        _animStateInfo = animator->GetCurrentStateInfo(0);
        if (_animStateInfo.IsName(_animationName))
        {
            // The timer is cleared on the way back to Idle, so m_timeToWait measures the rest
            // between strikes and leaves out the strike itself.
            _timer = 0.0f;
            _state = State::Idle;
        }
        break;
    }
}

void GameHammer::OnTouch(const CollisionManager::ReturnedObject& payload)
{
    if (payload.m_collider == nullptr || payload.m_collider != _settings.m_colliderHead.Get() ||
        payload.m_collision == nullptr || payload.m_collision->ContactCount() == 0 ||
        !_settings.m_parentOfColliders)
    {
        return;
    }
    const engine::Vector3 normal =
        _settings.m_parentOfColliders->InverseTransformDirection(payload.m_collision->GetContact(0).m_normal);
    // For a unit normal, 0.9 admits hits within about 26 degrees of the z axis; fabs accepts both
    // directions along it.
    if (std::fabs(normal.z) > 0.9f)
    {
        FallingResetPosition::m_onResetPosition.Raise();
    }
}

} // namespace Gribo
