// LevelObjectBase: a collectable of a level (coin, portal, minigame starter). Its id, unique among
// the objects of its content, is what the per-level record remembers once it is collected; the
// content that owns it finds it under its root and hides it in later plays.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

namespace Gribo {

class LevelObjectBase : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        int m_ID = 0;
        /// The collider the player touches.
        engine::Ref<engine::Collider> m_collider;
        /// Run DoThingsWhenDisabled when hidden as collected in an earlier play.
        bool m_doThingsWhenDisabled = false;
        /// Hidden once collected.
        engine::Ref<engine::SceneObject> m_go;
        engine::Ref<engine::SceneObject> m_colliderGO;
    };

    /// The object's reaction to being collected.
    virtual void ActivateMe() = 0;
    /// What a collected object still shows when it is hidden at the start of a later play.
    virtual void DoThingsWhenDisabled() {}

    void DisableMe();
    void EnableMe();
    /// Whether _go is active itself (its parents aside).
    bool IsGoActive() const;
    void DisableColliderObject();

    int m_ID = 0;
    engine::Ref<engine::Collider> m_collider;
    bool m_doThingsWhenDisabled = false;

protected:
    LevelObjectBase() = default;
    explicit LevelObjectBase(const Settings& settings);
    LevelObjectBase(const LevelObjectBase& other) = default;

    static void SetActive(const engine::Ref<engine::SceneObject>& object, bool active);

    engine::Ref<engine::SceneObject> _go;
    engine::Ref<engine::SceneObject> _colliderGO;
};

} // namespace Gribo
