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
#include <memory>

namespace engine {
namespace {

void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out)
{
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children())
    {
        CollectSubtree(child->GetObject(), out);
    }
}

// The lists RefreshActivation gathers, one set per nesting level (an OnEnable may switch other
// objects on or off): kept between calls, so showing and hiding a subtree allocates nothing once
// they have grown to its size.
struct ActivationLists
{
    std::vector<SceneObject*> m_subtree;
    std::vector<SceneObject*> m_woken;
    std::vector<SceneObject*> m_slept;
};

class ActivationScratch
{
public:
    ActivationScratch()
    {
        if (tDepth == tLevels.size())
        {
            tLevels.push_back(std::make_unique<ActivationLists>());
        }
        _lists = tLevels[tDepth].get();
        ++tDepth;
        _lists->m_subtree.clear();
        _lists->m_woken.clear();
        _lists->m_slept.clear();
    }
    ~ActivationScratch() { --tDepth; }
    ActivationScratch(const ActivationScratch&) = delete;
    ActivationScratch& operator=(const ActivationScratch&) = delete;

    ActivationLists& Lists() { return *_lists; }

private:
    static thread_local std::vector<std::unique_ptr<ActivationLists>> tLevels;
    static thread_local size_t tDepth;
    ActivationLists* _lists;
};

thread_local std::vector<std::unique_ptr<ActivationLists>> ActivationScratch::tLevels;
thread_local size_t ActivationScratch::tDepth = 0;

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
        component._awoken = true;
        GuardedCall(component, "Awake", [&] { component.Awake(); });
    }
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
    if (!component._awoken)
    {
        Wake(component);
        return;
    }
    component._enableHookRan = true;
    GuardedCall(component, "OnEnable", [&] { component.OnEnable(); });
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour != nullptr && !behaviour->_started)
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
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
            {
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
    ActivationScratch scratch;
    ActivationLists& lists = scratch.Lists();
    std::vector<SceneObject*>& woken = lists.m_woken;
    std::vector<SceneObject*>& slept = lists.m_slept;
    CollectSubtree(root, lists.m_subtree);
    for (SceneObject* object : lists.m_subtree)
    {
        const bool was = object->_activeInHierarchy;
        object->RefreshActiveInHierarchy();
        if (was != object->_activeInHierarchy)
        {
            (object->_activeInHierarchy ? woken : slept).push_back(object);
        }
    }
    if (!root.GetScene().IsLoaded())
    {
        return;
    }
    std::reverse(slept.begin(), slept.end());
    SleepObjects(slept);
    WakeObjects(woken);
}

void Lifecycle::TearDown(const std::vector<SceneObject*>& objects)
{
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    {
        SceneObject* object = *it;
        Scheduler& scheduler = object->GetEngine().GetScheduler();
        for (auto& entry : object->_components)
        {
            Component& component = *entry.component;
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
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
        std::unique_ptr<SceneObject> owned = from.Release(*object);
        object->_scene = &scene;
        scene.Adopt(std::move(owned));
    }
}

} // namespace engine
