/*
 * Tracks the level objects under one root and reacts when a contact event reports the collider of
 * one of them. Start calls Register, which lists objects in _dicoIntCollider by id and disables
 * those whose id the LevelManager already holds. OnEnable subscribes OnContact to the event chosen
 * in the settings; a match there goes to DoSomethingSpecificOnCollision and then leaves the list.
 * _currentInstanceId carries the id of the latest match to SaveID.
 */
#include "game/level/level_content_base.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/level/level_manager.h"
#include "game/level/level_object_base.h"

#include <algorithm>

namespace Gribo {

LevelContentBase::LevelContentBase(Settings settings)
    : _overrideOnEnableCallback(settings.m_overrideOnEnableCallback),
      _overrideOnDisableCallback(settings.m_overrideOnDisableCallback), _tr(settings.m_tr),
      _levelManager(settings.m_levelManager), _usedEventMethod(settings.m_usedEventMethod),
      _levelGoal(settings.m_levelGoal), _tag(std::move(settings.m_tag))
{}

// A copy registers its own objects at its first frame.
LevelContentBase::LevelContentBase(const LevelContentBase& other)
    : Behaviour(other), _overrideOnEnableCallback(other._overrideOnEnableCallback),
      _overrideOnDisableCallback(other._overrideOnDisableCallback), _tr(other._tr),
      _levelManager(other._levelManager), _usedEventMethod(other._usedEventMethod),
      _levelGoal(other._levelGoal), _tag(other._tag)
{}

// Maps the setting to one of six static contact events. A value outside the enumeration gives
// null, and OnEnable then makes no subscription.
CollisionManager::ContactEvent* LevelContentBase::UsedEvent() const
{
    switch (_usedEventMethod)
    {
    case UsedEventMethod::CollisionEnter:
        return &CollisionManager::m_onCollisionEnter;
    case UsedEventMethod::CollisionExit:
        return &CollisionManager::m_onCollisionExit;
    case UsedEventMethod::CollisionStay:
        return &CollisionManager::m_onCollisionStay;
    case UsedEventMethod::TriggerEnter:
        return &CollisionManager::m_onTriggerEnter;
    case UsedEventMethod::TriggerExit:
        return &CollisionManager::m_onTriggerExit;
    case UsedEventMethod::TriggerStay:
        return &CollisionManager::m_onTriggerStay;
    }
    return nullptr;
}

void LevelContentBase::OnEnable()
{
    if (CollisionManager::ContactEvent* event = UsedEvent())
    {
        _contact =
            event->Subscribe([this](const CollisionManager::ReturnedObject& c) { OnContact(c); }, this);
    }
    if (_overrideOnEnableCallback)
    {
        OnEnableCallback();
    }
}

void LevelContentBase::OnDisable()
{
    // Contacts stop here but the list stays, so enabling again goes on with the objects still left
    // in it.
    _contact.Reset();
    if (_overrideOnDisableCallback)
    {
        OnDisableCallback();
    }
}

void LevelContentBase::Start()
{
    Register();
}

void LevelContentBase::Register()
{
    engine::Transform* root = _tr.Get();
    if (root == nullptr)
    {
        engine::LogError("level", GetObject().Path(), "no root to find the level objects under");
        return;
    }
    LevelManager* manager = Manager();
    for (LevelObjectBase* object : root->GetObject().GetComponentsInChildren<LevelObjectBase>(true))
    {
        // Without a manager no id counts as already held, so the objects go on to the duplicate
        // check below.
        if (manager != nullptr && manager->IDExists(object->m_ID, _levelGoal))
        {
            // An object that is already inactive is left alone: neither DisableMe nor
            // DoThingsWhenDisabled runs for it.
            if (!object->IsGoActive())
            {
                continue;
            }
            object->DisableMe();
            if (object->m_doThingsWhenDisabled)
            {
                object->DoThingsWhenDisabled();
            }
        }
        else if (!IsRegistered(object->m_ID))
        {
            // The first object with an id wins. If two objects share id 7, one entry is made and
            // the second object gets the warning below.
            _dicoIntCollider.emplace_back(object->m_ID, engine::Ref<LevelObjectBase>(object));
        }
        else
        {
            engine::LogWarning("level", object->GetObject().Path(),
                               "id %d is already taken in this content: this object never reacts",
                               object->m_ID);
        }
    }
}

void LevelContentBase::OnContact(const CollisionManager::ReturnedObject& contact)
{
    // The tag is tested on the object that owns the reported collider; to match, that collider
    // must also be the m_collider of a listed object.
    if (_dicoIntCollider.empty() || contact.m_collider == nullptr ||
        !contact.m_collider->GetObject().CompareTag(_tag))
    {
        return;
    }
    for (size_t i = 0; i < _dicoIntCollider.size(); ++i)
    {
        LevelObjectBase* object = _dicoIntCollider[i].second.Get();
        if (object == nullptr || object->m_collider.Get() != contact.m_collider)
        {
            continue;
        }
        const int id = _dicoIntCollider[i].first;
        // Stored before the hook runs, so a SaveID call made from the hook saves this object's id.
        _currentInstanceId = id;
        DoSomethingSpecificOnCollision(*object);
        // Erased by id instead of by index, so the right entry goes even if the hook changes the
        // list. The return that follows ends the loop, whose index no longer fits the shortened
        // list.
        std::erase_if(_dicoIntCollider, [id](const auto& entry) { return entry.first == id; });
        return;
    }
}

bool LevelContentBase::IsRegistered(int id) const
{
    return std::any_of(_dicoIntCollider.begin(), _dicoIntCollider.end(),
                       [id](const auto& entry) { return entry.first == id; });
}

void LevelContentBase::SaveID()
{
    if (LevelManager* manager = Manager())
    {
        manager->SaveID(_currentInstanceId, _levelGoal);
    }
}

void LevelContentBase::ShowObject(const LevelObjectBase& obj)
{
    for (const auto& [id, registered] : _dicoIntCollider)
    {
        // The match is by id, and EnableMe runs on the registered object, which need not be obj
        // itself. An id already erased after a contact finds nothing, so that object is not shown
        // again.
        if (id == obj.m_ID)
        {
            if (LevelObjectBase* object = registered.Get())
            {
                object->EnableMe();
            }
            return;
        }
    }
}

LevelManager* LevelContentBase::Manager() const
{
    LevelManager* manager = _levelManager.Get();
    // Logged at each call that finds no manager; callers still have to test the result for null.
    if (manager == nullptr)
    {
        engine::LogError("level", GetObject().Path(), "no level controller: nothing is counted or saved");
    }
    return manager;
}

std::vector<LevelObjectBase*> LevelContentBase::RegisteredObjects() const
{
    std::vector<LevelObjectBase*> objects;
    objects.reserve(_dicoIntCollider.size());
    for (const auto& entry : _dicoIntCollider)
    {
        // References that give null are left out: three entries with one object gone return two
        // pointers.
        if (LevelObjectBase* object = entry.second.Get())
        {
            objects.push_back(object);
        }
    }
    return objects;
}

} // namespace Gribo
