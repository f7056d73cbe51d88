// A scene object: name, tag, layer, its own active flag, a transform and the components it owns.
// It is active in the hierarchy when it and all its ancestors are active; only then do its
// components run. Component searches "in children" visit the object itself first, then its
// descendants depth-first in sibling order.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class Engine;

class SceneObject final : public Handled
{
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// 0..31; values outside are refused with a log line.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Runs the activation hooks of this object and its descendants; nothing when unchanged.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    Engine& GetEngine() const;
    /// "Root/Parent/Name".
    std::string Path() const;
    bool IsDestroyRequested() const { return _destroyRequested; }

    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), MakeCloner<T>());
        return ref;
    }

    template <class T> T* GetComponent() const
    {
        for (const auto& entry : _components)
        {
            if (auto* found = dynamic_cast<T*>(entry.component.get()))
            {
                return found;
            }
        }
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }

    /// This object's components of type T, then its descendants' in depth-first sibling order.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    /// Calls visit on each component GetComponentsInChildren would list, in the same order, without
    /// building a list. visit must not change the hierarchy or the components.
    template <class T, class Visit>
    void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
        {
            return;
        }
        for (const auto& entry : _components)
        {
            if (auto* match = dynamic_cast<T*>(entry.component.get()))
            {
                visit(*match);
            }
        }
        for (Transform* child : _transform.Children())
        {
            child->GetObject().ForEachComponentInChildren<T>(visit, includeInactive);
        }
    }

    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
        {
            return nullptr;
        }
        if (T* own = GetComponent<T>())
        {
            return own;
        }
        for (Transform* child : _transform.Children())
        {
            if (T* found = child->GetObject().GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }

    template <class T> T* GetComponentInParent() const
    {
        for (const Transform* at = &_transform; at != nullptr; at = at->Parent())
        {
            if (T* found = at->GetObject().GetComponent<T>())
            {
                return found;
            }
        }
        return nullptr;
    }

    size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(size_t index) const { return *_components[index].component; }

private:
    friend class Scene;
    friend class Engine;
    friend class Lifecycle;
    friend class Transform;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    struct Entry
    {
        std::unique_ptr<Component> component;
        Cloner cloner;
    };

    template <class T> static Cloner MakeCloner()
    {
        if constexpr (std::is_copy_constructible_v<T>)
        {
            return [](const Component& source) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(source));
            };
        }
        else
        {
            return nullptr;
        }
    }

    template <class T> void AppendComponents(std::vector<T*>& found) const
    {
        for (const auto& entry : _components)
        {
            if (auto* match = dynamic_cast<T*>(entry.component.get()))
            {
                found.push_back(match);
            }
        }
    }

    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !_activeInHierarchy)
        {
            return;
        }
        AppendComponents(found);
        for (Transform* child : _transform.Children())
        {
            child->GetObject().CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component, Cloner cloner);
    void RefreshActiveInHierarchy();

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _doomed = false;
    Transform _transform;
    std::vector<Entry> _components;
};

} // namespace engine
