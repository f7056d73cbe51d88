/*
 * Switches the two scene objects of a collectable on and off through one null-tolerant helper, so
 * a collectable set up without one of them simply skips that step. RegisterLevelMethods registers
 * DisableMe under its name for delayed calls.
 */
#include "game/level/level_object_base.h"

#include "engine/core/scene_object.h"

namespace Gribo {

LevelObjectBase::LevelObjectBase(const Settings& settings)
    : m_ID(settings.m_ID), m_collider(settings.m_collider),
      m_doThingsWhenDisabled(settings.m_doThingsWhenDisabled), _go(settings.m_go),
      _colliderGO(settings.m_colliderGO)
{}

void LevelObjectBase::SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* target = object.Get())
    {
        target->SetActive(active);
    }
}

void LevelObjectBase::DisableMe()
{
    SetActive(_go, false);
}

void LevelObjectBase::EnableMe()
{
    SetActive(_go, true);
}

bool LevelObjectBase::IsGoActive() const
{
    // A missing _go counts as inactive.
    const engine::SceneObject* go = _go.Get();
    return go != nullptr && go->ActiveSelf();
}

void LevelObjectBase::DisableColliderObject()
{
    SetActive(_colliderGO, false);
}

} // namespace Gribo
