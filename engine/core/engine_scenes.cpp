/*
 * Creates, loads, unloads and copies what an Engine runs. Asynchronous loads and unloads share one
 * queue, which ProcessSceneOperations works through from the front; LoadScene and CreateScene
 * bypass it. Loading has two stages: BuildScene fills a new scene, then the scene is marked awake
 * and its object trees are woken. Unloading disables everything before anything is torn down.
 * Instantiate copies a template in passes: objects, components, references and, last, activation,
 * so that woken code meets a complete copy.
 */
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace engine {

Scene& Engine::CreateScene(std::string name)
{
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    Scene& scene = *_scenes.back();
    scene._awake = true;
    if (_activeScene == nullptr)
    {
        _activeScene = &scene;
    }
    return scene;
}

Scene* Engine::LoadScene(std::string_view name)
{
    // The operation only carries the name to BuildScene; it never enters the queue, so this load
    // does not wait behind pending ones.
    SceneOperation operation(SceneOperation::Kind::Load, std::string(name));
    if (!BuildScene(operation))
    {
        return nullptr;
    }
    Scene& scene = *_scenes.back();
    scene._awake = true;
    // Loops over a copy of the root list, so a root added or removed while objects wake cannot
    // invalidate the iteration.
    for (Transform* root : std::vector<Transform*>(scene._roots))
    {
        Lifecycle::WakeObjects(Lifecycle::Subtree(root->GetObject()));
    }
    return &scene;
}

std::shared_ptr<SceneOperation> Engine::LoadSceneAsync(std::string_view name)
{
    if (_registry.Find(name) == nullptr)
    {
        LogError("core", std::string(name), "no scene of that name is registered");
        return nullptr;
    }
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, std::string(name));
    _operations.push_back(operation);
    return operation;
}

std::shared_ptr<SceneOperation> Engine::UnloadSceneAsync(std::string_view name)
{
    // The name is not checked here, because the scene may belong to a load still waiting in the
    // queue.
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, std::string(name));
    _operations.push_back(operation);
    return operation;
}

Scene* Engine::FindScene(std::string_view name) const
{
    for (const auto& scene : _scenes)
    {
        if (scene->Name() == name)
        {
            return scene.get();
        }
    }
    return nullptr;
}

bool Engine::SetActiveScene(Scene& scene)
{
    if (!scene.IsLoaded())
    {
        return false;
    }
    _activeScene = &scene;
    return true;
}

bool Engine::BuildScene(SceneOperation& operation)
{
    const SceneBuilder* builder = _registry.Find(operation.SceneName());
    if (builder == nullptr)
    {
        LogError("core", operation.SceneName(), "no scene of that name is registered");
        return false;
    }
    _scenes.push_back(std::make_unique<Scene>(*this, operation.SceneName()));
    Scene& scene = *_scenes.back();
    // Objects the builder creates without a parent go into the scene it builds.
    Scene* previousActive = _activeScene;
    _activeScene = &scene;
    (*builder)(scene);
    // If no scene was active before, the new one stays active, even though its objects have not
    // woken yet.
    _activeScene = previousActive != nullptr ? previousActive : &scene;
    return true;
}

void Engine::ProcessSceneOperations()
{
    while (!_operations.empty())
    {
        // The reference survives new operations being queued while this one runs: the vector may
        // reallocate, but the operation is a separate heap object. The queue's shared_ptr may be
        // its last owner, so the erase comes after the final write to it.
        SceneOperation& operation = *_operations.front();
        if (operation._kind == SceneOperation::Kind::Unload)
        {
            if (Scene* scene = FindScene(operation._sceneName))
            {
                UnloadNow(*scene);
            }
            else
            {
                LogWarning("core", operation._sceneName, "unload of a scene that is not loaded");
            }
            // The operation completes even when no such scene was found, so code waiting on it is
            // not left hanging.
            operation._progress = 1.0f;
            operation._done = true;
            _operations.erase(_operations.begin());
            continue;
        }
        if (!operation._built)
        {
            if (!BuildScene(operation))
            {
                operation._done = true;
                _operations.erase(_operations.begin());
                continue;
            }
            operation._built = true;
            // Remembered so that building and waking fall in different frames: a load built at
            // frame count 10 holds the queue while the count is still 10 and wakes on a later one.
            operation._builtFrame = _time._frameCount;
            operation._progress = 0.9f;
        }
        // The queue stalls behind a load that is not allowed to activate yet.
        if (!operation._allowActivation || operation._builtFrame == _time._frameCount)
        {
            return;
        }
        Scene* scene = FindScene(operation._sceneName);
        // Scenes can share a name, and FindScene returns the first match. With an awake one at
        // index 0 and the newly built one at index 2, this backward search picks index 2.
        for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
        {
            if ((*it)->Name() == operation._sceneName && !(*it)->_awake)
            {
                scene = it->get();
                break;
            }
        }
        scene->_awake = true;
        for (Transform* root : std::vector<Transform*>(scene->_roots))
        {
            Lifecycle::WakeObjects(Lifecycle::Subtree(root->GetObject()));
        }
        operation._progress = 1.0f;
        operation._done = true;
        _operations.erase(_operations.begin());
    }
}

void Engine::UnloadNow(Scene& scene)
{
    std::vector<SceneObject*> objects;
    for (Transform* root : scene._roots)
    {
        const std::vector<SceneObject*> part = Lifecycle::Subtree(root->GetObject());
        objects.insert(objects.end(), part.begin(), part.end());
    }
    // Disable everything first, so no destroyed behaviour is ever called through an event.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    {
        for (auto& entry : (*it)->_components)
        {
            if (auto* behaviour = entry.component->AsBehaviour())
            {
                _scheduler->ForgetOwner(*behaviour);
            }
            Lifecycle::RunDisable(*entry.component);
        }
    }
#ifndef NDEBUG
    for (SceneObject* object : objects)
    {
        for (auto& entry : object->_components)
        {
            if (detail::LiveSubscriptionCount(entry.component.get()) > 0)
            {
                LogError("core", object->Path(), "%s keeps an event subscription after being disabled",
                         entry.component->TypeName().c_str());
                assert(!"a behaviour kept an event subscription past its disable hook");
            }
        }
    }
#endif
    // Services are told while the objects still exist: after the disable hooks, before TearDown.
    for (auto& entry : _services)
    {
        entry.service->OnSceneUnloading(*this, scene);
    }
    Lifecycle::TearDown(objects);

    const auto it =
        std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    // Ownership leaves the list first, so by the time the scene's destructor runs at the end, the
    // scene can no longer be found or be active. The scene parameter dangles after that reset.
    std::unique_ptr<Scene> doomed = std::move(*it);
    _scenes.erase(it);
    if (_activeScene == &scene)
    {
        _activeScene = nullptr;
        for (const auto& remaining : _scenes)
        {
            if (remaining->IsLoaded())
            {
                _activeScene = remaining.get();
                break;
            }
        }
    }
    doomed.reset();
}

// ---- copies of templates ----

namespace {

// Maps the handle slot of each copied template object, transform and component to its counterpart
// in the copy.
struct CopyMap
{
    std::unordered_map<uint32_t, const Handled*> bySlot;
};

SceneObject& CopyTree(const SceneObject& source, Scene& scene, Transform* parent, CopyMap& map,
                      std::vector<std::pair<SceneObject*, const SceneObject*>>& pairs)
{
    SceneObject& copy = scene.CreateObject(source.Name(), parent);
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    Transform& transform = copy.GetTransform();
    transform.SetLocalPosition(source.GetTransform().LocalPosition());
    transform.SetLocalRotation(source.GetTransform().LocalRotation());
    transform.SetLocalScale(source.GetTransform().LocalScale());
    map.bySlot[source.HandleSlot()] = &copy;
    map.bySlot[source.GetTransform().HandleSlot()] = &transform;
    // A parent's pair is added before those of its children. Components are not copied here;
    // Instantiate clones them by walking these pairs.
    pairs.emplace_back(&copy, &source);
    for (Transform* child : source.GetTransform().Children())
    {
        CopyTree(child->GetObject(), scene, &transform, map, pairs);
    }
    return copy;
}

} // namespace

SceneObject& Engine::Instantiate(const SceneObject& source, Transform* parent)
{
    Scene& scene = parent != nullptr ? parent->GetObject().GetScene() : source.GetScene();
    CopyMap map;
    std::vector<std::pair<SceneObject*, const SceneObject*>> pairs;
    SceneObject& root = CopyTree(source, scene, parent, map, pairs);
    // Nothing wakes before every reference has been pointed into the copy.
    root._activeSelf = false;
    Lifecycle::RefreshActivation(root);
    for (auto& [copy, original] : pairs)
    {
        // The root stays inactive for now, so the children can take over their own flags without
        // anything becoming active.
        if (copy != &root)
        {
            copy->_activeSelf = original->_activeSelf;
        }
    }

    std::vector<detail::RefBase*> recorded;
    {
        // Lives only while the cloners run, so it collects the Ref copies made during cloning and
        // none made later.
        detail::RefCopyRecorder recorder;
        for (auto& [copy, original] : pairs)
        {
            for (const auto& entry : original->_components)
            {
                if (entry.cloner == nullptr)
                {
                    LogError("core", original->Path(), "%s cannot be copied; the copy goes without it",
                             entry.component->TypeName().c_str());
                    continue;
                }
                std::unique_ptr<Component> component = entry.cloner(*entry.component);
                map.bySlot[entry.component->HandleSlot()] = component.get();
                component->_object = copy;
                // Moving the unique_ptr leaves the component at its address, so recorded pointers
                // to its Ref members stay valid.
                copy->_components.push_back(SceneObject::Entry{std::move(component), entry.cloner});
            }
        }
        recorded = recorder.Recorded();
    }
    // Runs only after all the cloning, since a reference may point to a component further down the
    // tree.
    for (detail::RefBase* ref : recorded)
    {
        const Handled* target = ref->GetHandled();
        // The map is keyed by slot alone, so stale refs must be skipped. If a ref holds slot 7,
        // generation 1, and a template component now occupies slot 7 at generation 2, the lookup
        // would find that component and revive the ref with the wrong target.
        if (target == nullptr)
        {
            continue;
        }
        const auto it = map.bySlot.find(ref->Slot());
        // A target outside the template is not in the map, so the copy goes on sharing it with the
        // original.
        if (it != map.bySlot.end())
        {
            ref->Retarget(it->second);
        }
    }
    for (auto& [copy, original] : pairs)
    {
        for (auto& entry : copy->_components)
        {
            if (auto* behaviour = entry.component->AsBehaviour())
            {
                RegisterBehaviour(*behaviour);
            }
        }
    }
    root.SetActive(source.ActiveSelf());
    return root;
}

} // namespace engine
