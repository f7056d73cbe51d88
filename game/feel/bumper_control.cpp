/*
 * Maps each bumper's collider to its Bumper once, in Awake, so that a hit is resolved by a lookup
 * instead of a scene search. Hits arrive through a subscription held only while the component is
 * enabled.
 */
#include "game/feel/bumper_control.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/feel/bumper.h"
#include "game/flow/animator_id.h"

namespace Gribo {

void BumperControl::Awake()
{
    for (Bumper* bumper : GetObject().GetScene().FindObjectsOfType<Bumper>(true))
    {
        _dict[bumper->m_collider.Get()] = *bumper;
    }
    if (_dict.empty())
    {
        SetEnabled(false);
    }
}

void BumperControl::OnEnable()
{
    _enter = CollisionManager::m_onCollisionEnter.Subscribe(this, &BumperControl::Kick);
}

void BumperControl::OnDisable()
{
    _enter.Reset();
}

void BumperControl::Kick(const CollisionManager::ReturnedObject& payload)
{
    if (payload.m_collider == nullptr || !payload.m_collider->GetObject().CompareTag(_tag))
    {
        return;
    }
    const auto found = _dict.find(payload.m_collider);
    // A tagged collider that belongs to no Bumper, or whose Bumper reference is empty, is ignored.
    if (found == _dict.end() || !found->second)
    {
        return;
    }
    Bumper& bumper = *found->second;
    if (bumper.m_audioSource)
    {
        bumper.m_audioSource->Play();
    }
    // The impulse adds to the ball's present velocity and does not replace it: a force of 2 on a
    // mass of 0.5 adds 4 m/s. Sound, push and animation are tested separately, so a bumper lacking
    // one still gives the others.
    if (_rb && bumper.m_tr)
    {
        _rb->AddForce(bumper.m_tr->Up() * bumper.m_force, engine::ForceMode::Impulse);
    }
    if (bumper.m_animator)
    {
        bumper.m_animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Active));
    }
}

} // namespace Gribo
