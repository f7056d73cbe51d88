// A scene owns its objects. Scenes are made by named builders registered at start-up and loaded
// additively: a load builds the objects without waking them, holds its progress at 0.9 while
// activation is withheld, then wakes every active object (Awake and OnEnable for all of them
// before any Start). Unloading disables every behaviour first, then destroys the objects.
#pragma once

#include "engine/core/scene_object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

class Scene
{
public:
    Scene(Engine& engine, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    Engine& GetEngine() const { return *_engine; }
    /// True once its objects have been woken (a load that is still withheld reads false).
    bool IsLoaded() const { return _awake; }

    /// A new active object, at the root or as the last child of parent (which must be in this scene).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<Transform*>& RootTransforms() const { return _roots; }
    size_t ObjectCount() const { return _objects.size(); }
    /// The first object with that path ("Root/Child"), or nullptr.
    SceneObject* FindObject(std::string_view path) const;

    /// Every component of type T in the scene, in hierarchy order.
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> found;
        for (Transform* root : _roots)
        {
            std::vector<T*> part = root->GetObject().GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }

private:
    friend class Engine;
    friend class SceneObject;
    friend class Transform;
    friend class Lifecycle;

    void Adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject& object);

    Engine* _engine;
    std::string _name;
    bool _awake = false;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Transform*> _roots;
};

/// Fills a freshly created scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry
{
public:
    void Register(std::string name, SceneBuilder builder);
    const SceneBuilder* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, SceneBuilder, std::less<>> _builders;
};

/// Progress of one additive load or unload.
class SceneOperation
{
public:
    enum class Kind
    {
        Load,
        Unload,
    };

    SceneOperation(Kind kind, std::string sceneName) : _kind(kind), _sceneName(std::move(sceneName)) {}

    Kind GetKind() const { return _kind; }
    const std::string& SceneName() const { return _sceneName; }
    /// 0 when queued, 0.9 once built while activation is withheld, 1 when done.
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

private:
    friend class Engine;

    Kind _kind;
    std::string _sceneName;
    float _progress = 0.0f;
    bool _done = false;
    bool _allowActivation = true;
    bool _built = false;
    int64_t _builtFrame = -1;
};

} // namespace engine
