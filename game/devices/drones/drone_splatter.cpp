/*
 * Gives the stain a random turn about the vertical axis when it wakes, reports where it lies and
 * switches its object on when asked.
 */
#include "game/devices/drones/drone_splatter.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"

namespace Gribo {

void DroneSplatter::Awake()
{
    const float headingDeg = GetEngine().GetRandom().Range(0.0f, 360.0f);
    GetTransform().SetRotation(engine::AngleAxis(headingDeg, engine::Vector3(0.0f, 1.0f, 0.0f)));
}

// Falls back to this behaviour's own transform when the handle in m_me is empty.
engine::Vector3 DroneSplatter::Position() const
{
    const engine::Transform* tr = m_me.p_tr.Get();
    return tr != nullptr ? tr->Position() : GetTransform().Position();
}

void DroneSplatter::Activate()
{
    engine::SceneObject* object = m_me.p_go.Get();
    if (object != nullptr && !object->ActiveSelf())
    {
        object->SetActive(true);
    }
}

} // namespace Gribo
