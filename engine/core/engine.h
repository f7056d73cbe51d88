// The engine: the loaded scenes, time, the random generator, the engine services and the frame.
// Frame() runs one frame in a fixed order: scene loads, starts, physics steps (FixedUpdate, step,
// trigger then contact reports), Update, timed sequences and delayed calls, animation, LateUpdate,
// deferred destruction, rendering, end-of-frame waits. FramePhaseNames() lists that order.
// One engine per run (and per test); everything it owns dies with it.
#pragma once

#include "engine/core/asset_registry.h"
#include "engine/core/engine_service.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Behaviour;
class Scheduler;

class Engine
{
public:
    explicit Engine(uint32_t seed = 1);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Calls Shutdown.
    ~Engine();
    /// Unloads every scene, then destroys the services (last added first) and the assets. Safe to
    /// call twice; a frame run afterwards has nothing to do.
    void Shutdown();

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Random& GetRandom() { return _random; }
    SceneRegistry& GetSceneRegistry() { return _registry; }
    /// Data assets shared for the whole run; they outlive every scene.
    AssetRegistry& GetAssets() { return _assets; }
    Scheduler& GetScheduler() { return *_scheduler; }

    // ---- scenes ----
    /// An empty scene, loaded at once (tests and tools build their own content into it).
    Scene& CreateScene(std::string name);
    /// Builds and wakes a registered scene at once; nullptr (and an error log) when unknown.
    Scene* LoadScene(std::string_view name);
    /// Queues an additive load; nullptr (and an error log) when no builder has that name.
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name);
    /// Queues an unload; it waits behind a load whose activation is withheld.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);
    Scene* FindScene(std::string_view name) const;
    Scene* ActiveScene() const { return _activeScene; }
    /// Decides only where new objects go; false when the scene is not loaded.
    bool SetActiveScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }

    // ---- objects ----
    /// A new object in parent's scene, or at the root of the active scene.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Copies the template with its components and children as the last child of parent (or at the
    /// root of the template's scene). References inside the template point into the copy. A copy
    /// of an active template wakes at once; of an inactive one, when activated.
    SceneObject& Instantiate(const SceneObject& source, Transform* parent = nullptr);
    /// Destruction happens after LateUpdate of this frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // ---- frame ----
    void Frame(double realDeltaSeconds);
    static const std::vector<std::string>& FramePhaseNames();
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // ---- services ----
    template <class T> T& AddService(std::unique_ptr<T> service, int priority)
    {
        T& ref = *service;
        AddServiceEntry(std::move(service), priority);
        return ref;
    }
    template <class T> T* GetService() const
    {
        // Devices ask every frame; the answer is remembered until the services change.
        const std::type_info* type = &typeid(T);
        for (const ServiceLookup& known : _serviceLookups)
        {
            if (known.type == type)
            {
                return static_cast<T*>(known.service);
            }
        }
        T* found = nullptr;
        for (const auto& entry : _services)
        {
            if ((found = dynamic_cast<T*>(entry.service.get())) != nullptr)
            {
                break;
            }
        }
        _serviceLookups.push_back(ServiceLookup{type, found});
        return found;
    }

    /// JSON of every loaded scene: objects with paths, flags, tag, layer, world pose, components.
    std::string DumpStateJson() const;

    // ---- used by the core's own classes ----
    void RegisterBehaviour(Behaviour& behaviour);
    void UnregisterBehaviour(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    uint64_t PhaseSerial() const { return _phaseSerial; }

private:
    struct ServiceEntry
    {
        std::unique_ptr<EngineService> service;
        int priority;
    };

    void AddServiceEntry(std::unique_ptr<EngineService> service, int priority);
    void ProcessSceneOperations();
    bool BuildScene(SceneOperation& operation);
    void UnloadNow(Scene& scene);
    void RunPendingStarts();
    template <class Call> void ForEachParticipant(Call call);
    void RunFixedSteps();
    void DestroyPending();
    void CompactBehaviours();

    Time _time;
    Random _random;
    AssetRegistry _assets;
    SceneRegistry _registry;
    std::unique_ptr<Scheduler> _scheduler;
    std::vector<ServiceEntry> _services;
    struct ServiceLookup
    {
        const std::type_info* type;
        void* service;
    };
    mutable std::vector<ServiceLookup> _serviceLookups;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    std::vector<std::shared_ptr<SceneOperation>> _operations;
    std::vector<Behaviour*> _behaviours;
    bool _behavioursHaveHoles = false;
    std::vector<Ref<Behaviour>> _pendingStarts;
    std::vector<Ref<SceneObject>> _pendingObjectDestroys;
    std::vector<Ref<Component>> _pendingComponentDestroys;
    uint64_t _phaseSerial = 1;
    bool _quitRequested = false;
};

} // namespace engine
