// LevelContentBase: owns the level objects of one kind found under its root. Before its first frame
// it hides the objects the per-level record lists as collected and registers the others; then it
// listens to one of the player's contact events and lets its kind react to the first registered
// object whose collider the player touched (a collider of another tag is ignored). An object
// reacts at most once per play: it is unregistered as it reacts.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"
#include "game/progress/level_goal.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace Gribo {

class LevelManager;
class LevelObjectBase;

class LevelContentBase : public engine::Behaviour
{
public:
    /// The player's contact event listened to; any other value listens to none.
    enum class UsedEventMethod : int32_t
    {
        CollisionEnter = 1,
        CollisionExit = 2,
        CollisionStay = 3,
        TriggerEnter = 4,
        TriggerExit = 5,
        TriggerStay = 6,
    };

    /// What the scene sets up.
    struct Settings
    {
        /// Root of the content's objects (inactive ones count).
        engine::Ref<engine::Transform> m_tr;
        engine::Ref<LevelManager> m_levelManager;
        UsedEventMethod m_usedEventMethod = UsedEventMethod::TriggerEnter;
        bool m_overrideOnEnableCallback = false;
        bool m_overrideOnDisableCallback = false;
        LevelGoal m_levelGoal = LevelGoal::GrabbedCoins;
        /// The tag the touched collider's object must bear.
        std::string m_tag;
    };

    /// Records the id of the object touched last in the per-level record (memory only).
    void SaveID();
    /// Shows the object again if it is registered (not collected); a collected one stays hidden.
    void ShowObject(const LevelObjectBase& obj);

    bool IsRegistered(int id) const;
    int p_currentInstanceId() const { return _currentInstanceId; }

protected:
    explicit LevelContentBase(Settings settings);
    LevelContentBase(const LevelContentBase& other);

    virtual void OnEnableCallback() {}
    virtual void OnDisableCallback() {}
    virtual void DoSomethingSpecificOnCollision(LevelObjectBase& levelObjectBase) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    LevelManager* Manager() const;
    /// The registered objects, in the order they were registered.
    std::vector<LevelObjectBase*> RegisteredObjects() const;

    bool _overrideOnEnableCallback;
    bool _overrideOnDisableCallback;

private:
    void Register();
    void OnContact(const CollisionManager::ReturnedObject& contact);
    CollisionManager::ContactEvent* UsedEvent() const;

    engine::Ref<engine::Transform> _tr;
    engine::Ref<LevelManager> _levelManager;
    UsedEventMethod _usedEventMethod;
    /// Registered, not yet collected objects by id, in registration order.
    std::vector<std::pair<int, engine::Ref<LevelObjectBase>>> _dicoIntCollider;
    LevelGoal _levelGoal;
    std::string _tag;
    int _currentInstanceId = 0;
    engine::Subscription _contact;
};

} // namespace Gribo
