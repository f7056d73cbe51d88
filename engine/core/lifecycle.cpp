/*
 * Runs the Awake, OnEnable, OnDisable and OnDestroy hooks as objects become active, inactive or
 * are torn down. RefreshActivation recomputes the active flags of a subtree and passes the objects
 * that changed to SleepObjects and WakeObjects, which work through their components. Two flags on
 * each component, _awoken and _enableHookRan, record which hooks have run, so Awake is not
 * repeated and OnDisable answers an earlier OnEnable. TearDown walks its list backwards and so
 * expects parents before children, the order Subtree gives.
 */
#include "engine/core/lifecycle.h"
#include "engine/core/guarded_call.h"

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// Depth first: an object A with children B and D, where B has a child C, gives A, B, C, D.
void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out)
{
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children())
    {
        CollectSubtree(child->GetObject(), out);
    }
}

// A list of objects borrowed for one activation change and given back with its capacity, so
// showing and hiding groups allocates nothing once warm. A hook that switches other objects in
// the middle borrows lists of its own.
class ScratchList
{
public:
    // The list is taken out of the spare pool, not shared, which is why a nested change gets a
    // different one.
    ScratchList()
    {
        if (!Spare().empty())
        {
            _items = std::move(Spare().back());
            Spare().pop_back();
        }
    }
    ~ScratchList()
    {
        // Clearing drops the pointers but keeps the capacity for the next borrower.
        _items.clear();
        Spare().push_back(std::move(_items));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<SceneObject*>& Items() { return _items; }

private:
    static std::vector<std::vector<SceneObject*>>& Spare()
    {
        thread_local std::vector<std::vector<SceneObject*>> spare;
        return spare;
    }

    std::vector<SceneObject*> _items;
};

} // namespace

std::vector<SceneObject*> Lifecycle::Subtree(SceneObject& root)
{
    std::vector<SceneObject*> objects;
    CollectSubtree(root, objects);
    return objects;
}

void Lifecycle::Wake(Component& component)
{
    if (!component._awoken)
    {
        // Set before the hook, so an Awake that leads back here does not run a second time.
        component._awoken = true;
        GuardedCall(component, "Awake", [&] { component.Awake(); });
    }
    // Goes through the full check again, because Awake may have disabled the component or its
    // object.
    RunEnable(component);
}

void Lifecycle::RunEnable(Component& component)
{
    SceneObject* object = component._object;
    if (!component._enabled || component._enableHookRan || !object->ActiveInHierarchy() ||
        !object->GetScene().IsLoaded() || component._destroyRequested)
    {
        return;
    }
    // Wake sets _awoken and comes back to RunEnable, which then passes this branch, so Awake still
    // precedes OnEnable.
    if (!component._awoken)
    {
        Wake(component);
        return;
    }
    // Set before the hook, so a component that disables itself inside OnEnable still gets its
    // OnDisable.
    component._enableHookRan = true;
    GuardedCall(component, "OnEnable", [&] { component.OnEnable(); });
    if (auto* behaviour = component.AsBehaviour(); behaviour != nullptr && !behaviour->_started)
    {
        object->GetEngine().QueueStart(*behaviour);
    }
}

void Lifecycle::RunDisable(Component& component)
{
    if (!component._enableHookRan)
    {
        return;
    }
    // Cleared first, so an OnDisable that disables the component again finds nothing left to do.
    component._enableHookRan = false;
    GuardedCall(component, "OnDisable", [&] { component.OnDisable(); });
}

void Lifecycle::WakeObjects(std::span<SceneObject* const> objects)
{
    for (SceneObject* object : objects)
    {
        // Re-read the size: an Awake may add components to its own object.
        for (size_t i = 0; i < object->_components.size(); ++i)
        {
            // Checked before each component, since a hook may have switched the object off; the
            // remaining components then wait for a later activation.
            if (!object->ActiveInHierarchy())
            {
                break;
            }
            Wake(*object->_components[i].component);
        }
    }
}

void Lifecycle::SleepObjects(std::span<SceneObject* const> objects)
{
    for (SceneObject* object : objects)
    {
        Scheduler& scheduler = object->GetEngine().GetScheduler();
        for (size_t i = 0; i < object->_components.size(); ++i)
        {
            Component& component = *object->_components[i].component;
            if (auto* behaviour = component.AsBehaviour())
            {
                // Done whether or not the enable hook ran, unlike RunDisable below, which skips
                // components that were not running.
                scheduler.KillSequencesOf(*behaviour);
            }
            RunDisable(component);
        }
    }
}

void Lifecycle::RefreshActivation(SceneObject& root)
{
    // A lone object (a pooled effect, most often) is switched without gathering lists, so showing
    // and hiding it allocates nothing.
    if (root.GetTransform().ChildCount() == 0)
    {
        const bool was = root._activeInHierarchy;
        root.RefreshActiveInHierarchy();
        // Before the scene is loaded only the flag is updated; the hooks are left out.
        if (was == root._activeInHierarchy || !root.GetScene().IsLoaded())
        {
            return;
        }
        SceneObject* const alone[1] = {&root};
        if (root._activeInHierarchy)
        {
            WakeObjects(alone);
        }
        else
        {
            SleepObjects(alone);
        }
        return;
    }
    ScratchList subtree;
    ScratchList woken;
    ScratchList slept;
    CollectSubtree(root, subtree.Items());
    // The flags of the whole subtree are settled before the first hook runs, so no hook sees it
    // half switched.
    for (SceneObject* object : subtree.Items())
    {
        const bool was = object->_activeInHierarchy;
        object->RefreshActiveInHierarchy();
        if (was != object->_activeInHierarchy)
        {
            (object->_activeInHierarchy ? woken : slept).Items().push_back(object);
        }
    }
    if (!root.GetScene().IsLoaded())
    {
        return;
    }
    // Children sleep before their parents, while waking keeps parents first. Hiding A with child B
    // disables B then A; showing it wakes A then B.
    std::reverse(slept.Items().begin(), slept.Items().end());
    SleepObjects(slept.Items());
    WakeObjects(woken.Items());
}

// Two passes, so OnDisable has run throughout the list before the first OnDestroy. Call it once
// per object: _awoken stays set, and a second call would repeat OnDestroy.
void Lifecycle::TearDown(const std::vector<SceneObject*>& objects)
{
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    {
        SceneObject* object = *it;
        Scheduler& scheduler = object->GetEngine().GetScheduler();
        for (auto& entry : object->_components)
        {
            Component& component = *entry.component;
            if (auto* behaviour = component.AsBehaviour())
            {
                scheduler.ForgetOwner(*behaviour);
            }
            RunDisable(component);
        }
    }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    {
        for (auto& entry : (*it)->_components)
        {
            Component& component = *entry.component;
            // A component that was never awoken gets no OnDestroy either.
            if (component._awoken)
            {
                GuardedCall(component, "OnDestroy", [&] { component.OnDestroy(); });
            }
        }
    }
}

void Lifecycle::MoveToScene(SceneObject& root, Scene& scene)
{
    for (SceneObject* object : Subtree(root))
    {
        Scene& from = object->GetScene();
        // The local pointer owns the object between the two scenes. No activation hook is run here
        // for the move.
        std::unique_ptr<SceneObject> owned = from.Release(*object);
        object->_scene = &scene;
        scene.Adopt(std::move(owned));
    }
}

} // namespace engine
