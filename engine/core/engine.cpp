/*
 * Runs the frame loop and owns what lives through it: scenes, services, assets, the scheduler and
 * the list of behaviours. Frame advances the clocks, then takes starts, fixed steps, updates,
 * animation, destruction and rendering in a fixed order, calling services in ascending priority.
 * Behaviours sit in a flat list by index; removal leaves a null hole that is closed at the end of
 * the frame. Destroy only queues a request, and DestroyPending carries it out after LateUpdate, so
 * objects stay valid for the rest of the update phases.
 */
#include "engine/core/engine.h"

#include "engine/core/behaviour.h"
#include "engine/core/guarded_call.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
Engine::Engine(uint32_t seed) : _random(seed), _scheduler(std::make_unique<Scheduler>(*this))
{}

Engine::~Engine()
{
    Shutdown();
}

void Engine::Shutdown()
{
    // Scenes go first, while the services and assets their components may use still exist. The
    // loop relies on UnloadNow taking the scene out of _scenes.
    while (!_scenes.empty())
    {
        UnloadNow(*_scenes.back());
    }
    _activeScene = nullptr;
    _operations.clear();
    // Later services may use earlier ones (input uses the platform), so they go first.
    while (!_services.empty())
    {
        // Cached lookups must not outlive the service they point to.
        _serviceLookups.clear();
        _services.pop_back();
    }
    _assets.Clear();
}

const std::vector<std::string>& Engine::FramePhaseNames()
{
    // Frame does not read this list, so a phase moved there has to be moved here by hand.
    static const std::vector<std::string> kPhases = {"scene loads",
                                                     "starts",
                                                     "input",
                                                     "fixed: FixedUpdate",
                                                     "fixed: physics and reports",
                                                     "fixed: waits",
                                                     "Update",
                                                     "sequences and delayed calls",
                                                     "animation",
                                                     "LateUpdate",
                                                     "destruction",
                                                     "render",
                                                     "end-of-frame waits"};
    return kPhases;
}

void Engine::Frame(double realDeltaSeconds)
{
    const double realDt = std::max(0.0, realDeltaSeconds);
    // The cap applies before scaling and only to game time. With a maximum of 0.1 and a time scale
    // of 2, a frame of 0.5 s advances game time by 0.2 s but unscaled time by 0.5 s.
    const double clampedDt = std::min(realDt, static_cast<double>(_time._maximumDeltaTime));
    // Fixed for the frame, so a change of _timeScale during a callback does not affect this
    // frame's delta.
    _time._effectiveTimeScale = _time._timeScale;
    const double scaledDt = clampedDt * _time._effectiveTimeScale;
    ++_time._frameCount;
    _time._unscaledDeltaTime = static_cast<float>(realDt);
    _time._deltaTime = static_cast<float>(scaledDt);
    _time._gameTime += scaledDt;
    _time._unscaledTime += realDt;

    ProcessSceneOperations();
    RunPendingStarts();
    for (auto& entry : _services)
    {
        entry.service->OnFrameStart(*this);
    }
    RunFixedSteps();

    // Behaviours queued since the last fixed step get their Start before the Update phase opens,
    // so they take part in it.
    RunPendingStarts();
    ForEachParticipant([](Behaviour& b) { GuardedCall(b, "Update", [&] { b.Update(); }); });
    _scheduler->ResumeFramePoint();
    for (auto& entry : _services)
    {
        entry.service->OnAnimate(*this);
    }
    RunPendingStarts();
    ForEachParticipant([](Behaviour& b) { GuardedCall(b, "LateUpdate", [&] { b.LateUpdate(); }); });
    RunPendingStarts();
    DestroyPending();
    for (auto& entry : _services)
    {
        entry.service->OnRender(*this);
    }
    _scheduler->ResumeEndOfFramePoint();
    for (auto& entry : _services)
    {
        entry.service->OnFrameEnd(*this);
    }
    // Indexes shift here, so this waits until no phase is walking the list.
    CompactBehaviours();
}

void Engine::RunFixedSteps()
{
    // Fixed time catches up with game time in whole steps, and the remainder carries over. With a
    // step of 0.02 and game time at 0.05, steps end at 0.02 and 0.04, and 0.01 is left for the
    // next frame. A frame that adds no game time runs no step.
    const double step = _time._fixedDeltaTime;
    // A tiny tolerance keeps 0.02 s frames at exactly one step despite rounding.
    while (_time._fixedTime + step <= _time._gameTime + 1e-7)
    {
        _time._fixedTime += step;
        _time._inFixedStep = true;
        RunPendingStarts();
        ForEachParticipant([](Behaviour& b) { GuardedCall(b, "FixedUpdate", [&] { b.FixedUpdate(); }); });
        for (auto& entry : _services)
        {
            entry.service->OnFixedStep(*this);
        }
        _scheduler->ResumeFixedStepPoint();
        _time._inFixedStep = false;
    }
}

template <class Call> void Engine::ForEachParticipant(Call call)
{
    // Only behaviours started before the phase began take part in it.
    const uint64_t serial = ++_phaseSerial;
    // Callbacks may append behaviours, which can move the vector's storage, so the walk uses
    // indexes up to the count at the start.
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i)
    {
        Behaviour* behaviour = _behaviours[i];
        // RunPendingStarts stamps a behaviour with the current serial. One started before phase 8
        // carries at most 7 and takes part; one started during phase 8 carries 8 and waits for the
        // next phase. Null entries are behaviours destroyed since the last compaction.
        if (behaviour != nullptr && behaviour->_started && behaviour->_startSerial < serial &&
            behaviour->IsActiveAndEnabled())
        {
            call(*behaviour);
        }
    }
}

void Engine::RunPendingStarts()
{
    while (!_pendingStarts.empty())
    {
        std::vector<Ref<Behaviour>> batch;
        // Start may queue further behaviours, so the batch is detached first and the outer loop
        // repeats until nothing new arrives.
        batch.swap(_pendingStarts);
        for (const Ref<Behaviour>& ref : batch)
        {
            Behaviour* behaviour = ref.Get();
            // Skips behaviours destroyed while waiting, duplicate entries, and ones that are no
            // longer active; the last are dropped from the queue without being marked as started.
            if (behaviour == nullptr || behaviour->_started || !behaviour->IsActiveAndEnabled())
            {
                continue;
            }
            behaviour->_started = true;
            behaviour->_startSerial = _phaseSerial;
            GuardedCall(*behaviour, "Start", [&] { behaviour->Start(); });
        }
    }
}

void Engine::QueueStart(Behaviour& behaviour)
{
    _pendingStarts.emplace_back(behaviour);
}

void Engine::RegisterBehaviour(Behaviour& behaviour)
{
    behaviour._registryIndex = _behaviours.size();
    _behaviours.push_back(&behaviour);
}

void Engine::UnregisterBehaviour(Behaviour& behaviour)
{
    if (behaviour._registryIndex < _behaviours.size() && _behaviours[behaviour._registryIndex] == &behaviour)
    {
        // Leaves a hole rather than erasing, so other behaviours' stored indexes and a walk in
        // progress stay correct.
        _behaviours[behaviour._registryIndex] = nullptr;
        _behavioursHaveHoles = true;
    }
    behaviour._registryIndex = static_cast<size_t>(-1);
}

void Engine::CompactBehaviours()
{
    if (!_behavioursHaveHoles)
    {
        return;
    }
    // Slides survivors down in their existing order, which keeps the call order: A, null, C
    // becomes A, C, with C's index going from 2 to 1.
    size_t write = 0;
    for (Behaviour* behaviour : _behaviours)
    {
        if (behaviour != nullptr)
        {
            behaviour->_registryIndex = write;
            _behaviours[write++] = behaviour;
        }
    }
    _behaviours.resize(write);
    _behavioursHaveHoles = false;
}

// ---- objects ----

SceneObject& Engine::CreateObject(std::string name, Transform* parent)
{
    // A child is created in its parent's scene, even when another scene is active.
    if (parent != nullptr)
    {
        return parent->GetObject().GetScene().CreateObject(std::move(name), parent);
    }
    if (_activeScene == nullptr)
    {
        _activeScene = &CreateScene("Untitled");
    }
    return _activeScene->CreateObject(std::move(name));
}

void Engine::Destroy(SceneObject& object)
{
    // The flag makes repeated requests harmless: an object is queued once however often it is
    // destroyed in a frame.
    if (object._destroyRequested)
    {
        return;
    }
    object._destroyRequested = true;
    _pendingObjectDestroys.emplace_back(object);
}

void Engine::Destroy(Component& component)
{
    if (component._destroyRequested)
    {
        return;
    }
    component._destroyRequested = true;
    _pendingComponentDestroys.emplace_back(component);
}

void Engine::DestroyPending()
{
    // Hooks run during teardown may request more destruction, so both queues are swapped out and
    // drained until they stay empty. Within a round, components go before objects.
    while (!_pendingComponentDestroys.empty() || !_pendingObjectDestroys.empty())
    {
        std::vector<Ref<Component>> components;
        components.swap(_pendingComponentDestroys);
        for (const Ref<Component>& ref : components)
        {
            Component* component = ref.Get();
            if (component == nullptr)
            {
                continue;
            }
            SceneObject& owner = component->GetObject();
            if (auto* behaviour = component->AsBehaviour())
            {
                // Sequences and delayed calls are dropped before the hooks run and the component
                // is removed, so the scheduler keeps none for a dead owner.
                _scheduler->ForgetOwner(*behaviour);
            }
            Lifecycle::RunDisable(*component);
            // A component whose object was never active has not had Awake, so it gets no OnDestroy
            // either.
            if (component->_awoken)
            {
                component->OnDestroy();
            }
            auto& list = owner._components;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [component](const auto& e) { return e.component.get() == component; }),
                       list.end());
        }

        std::vector<Ref<SceneObject>> objects;
        objects.swap(_pendingObjectDestroys);
        for (const Ref<SceneObject>& ref : objects)
        {
            SceneObject* object = ref.Get();
            // Already gone, for example as a descendant of an object destroyed earlier.
            if (object == nullptr)
            {
                continue;
            }
            const std::vector<SceneObject*> subtree = Lifecycle::Subtree(*object);
            Lifecycle::TearDown(subtree);
            Scene& scene = object->GetScene();
            // The root is unlinked from its siblings while it still exists; otherwise the list
            // would keep a dangling pointer.
            auto& siblings = object->GetTransform().SiblingList();
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->GetTransform()),
                           siblings.end());
            // Marking the subtree first lets one pass over the scene's objects remove all of it,
            // instead of one search per object.
            for (SceneObject* doomed : subtree)
            {
                doomed->_doomed = true;
            }
            auto& owned = scene._objects;
            owned.erase(std::remove_if(owned.begin(), owned.end(), [](const auto& o) { return o->_doomed; }),
                        owned.end());
        }
    }
}

// ---- services ----

void Engine::AddServiceEntry(std::unique_ptr<EngineService> service, int priority)
{
    // Equal priorities keep the order they were added in: a new 20 goes after the existing 20s in
    // 10, 20, 20. Shutdown removes services from the back, in reverse of this order.
    auto at = std::upper_bound(_services.begin(), _services.end(), priority,
                               [](int p, const ServiceEntry& entry) { return p < entry.priority; });
    _services.insert(at, ServiceEntry{std::move(service), priority});
    _serviceLookups.clear();
}

} // namespace engine
