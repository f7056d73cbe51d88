/*
 * Listens to the shared collision event while enabled and passes a touch of its own collider on to
 * the animator as a trigger. It keeps no record of earlier touches, so each new one sets the
 * trigger again.
 */
#include "game/devices/breakables/turning_cube_side.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "game/flow/animator_id.h"

namespace Gribo {

void TurningCubeSide::OnEnable()
{
    _collisionEnter = CollisionManager::m_onCollisionEnter.Subscribe(this, &TurningCubeSide::OnTouch);
}

void TurningCubeSide::OnDisable()
{
    _collisionEnter.Reset();
}

void TurningCubeSide::OnTouch(const CollisionManager::ReturnedObject& payload)
{
    if (payload.m_collider != nullptr && payload.m_collider == _settings.m_collider.Get() &&
        _settings.m_animator)
    {
        _settings.m_animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Active));
    }
}

} // namespace Gribo
