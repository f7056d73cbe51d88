// Internal to the core: the one place that runs the activation hooks, so that scene loading,
// SetActive, SetEnabled, re-parenting and destruction all follow the same rules.
#pragma once

#include <span>
#include <vector>

namespace engine {

class Component;
class Scene;
class SceneObject;

class Lifecycle
{
public:
    /// Awake (first time) then OnEnable, per component, for an object that is active and awake.
    static void Wake(Component& component);
    static void WakeObjects(std::span<SceneObject* const> objects);
    /// OnDisable for running components; behaviours also lose their timed sequences.
    static void SleepObjects(std::span<SceneObject* const> objects);
    /// Re-reads the active-in-hierarchy flag of the object's subtree and runs the hooks it implies.
    static void RefreshActivation(SceneObject& root);
    static void RunEnable(Component& component);
    static void RunDisable(Component& component);
    /// Disables, then destroys the hooks of every component of the objects (children first).
    static void TearDown(const std::vector<SceneObject*>& objects);
    static void MoveToScene(SceneObject& root, Scene& scene);
    /// The object and its descendants, parents before children.
    static std::vector<SceneObject*> Subtree(SceneObject& root);
};

} // namespace engine
