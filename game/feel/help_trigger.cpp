/*
 * Listens to the shared trigger-enter event while enabled and moves the help animator on one step
 * when the volume entered carries the configured tag. OnEnable and OnDisable hold and release the
 * subscription, and Advance does the work.
 */
#include "game/feel/help_trigger.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/flow/animator_id.h"

namespace Gribo {

void HelpTrigger::OnEnable()
{
    _enter = CollisionManager::m_onTriggerEnter.Subscribe(this, &HelpTrigger::Advance);
}

void HelpTrigger::OnDisable()
{
    _enter.Reset();
}

void HelpTrigger::Advance(const CollisionManager::ReturnedObject& payload)
{
    // The null test comes first because the tag is read through the collider.
    if (payload.m_collider == nullptr || !payload.m_collider->GetObject().CompareTag(_tag))
    {
        return;
    }
    // This happens even without an animator, so the volume is used up either way.
    payload.m_collider->SetEnabled(false);
    if (_helpAnimator)
    {
        _helpAnimator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Next));
    }
}

} // namespace Gribo
