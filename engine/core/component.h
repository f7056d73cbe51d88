// Components live on scene objects and are owned by them. Every component gets the activation
// hooks: Awake (once, when its object is first active), OnEnable / OnDisable (each time it becomes
// enabled and active, or stops being so) and OnDestroy. Behaviours add Start, the per-frame and
// per-physics-step callbacks, contact and trigger callbacks, timed sequences and delayed calls.
// Engine layers (physics, audio, render...) derive plain components and hook into the frame
// through an EngineService.
#pragma once

#include "engine/core/handle.h"

#include <string>

namespace engine {

class Behaviour;
class Engine;
class SceneObject;
class StateWriter;
class Time;
class Transform;

class Component : public Handled
{
public:
    Component() = default;
    /// A copy belongs to no object yet and has run none of its hooks.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& GetObject() const { return *_object; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    const Time& GetTime() const;

    bool IsEnabled() const { return _enabled; }
    /// Runs OnEnable / OnDisable when the object is active; a no-op when the flag does not change.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy (its OnEnable has run).
    bool IsActiveAndEnabled() const { return _enableHookRan; }
    bool HasAwoken() const { return _awoken; }

    /// Short type name for logs and state dumps ("Rigidbody", "LevelManager").
    std::string TypeName() const;
    /// Extra fields for the state dump (velocity of a body, state of an animator...).
    virtual void DescribeState(StateWriter& out) const;
    /// This component as a Behaviour, or nullptr: cheaper than a cast where every contact asks.
    virtual Behaviour* AsBehaviour() { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend class Lifecycle;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableHookRan = false;
    bool _destroyRequested = false;
};

} // namespace engine
