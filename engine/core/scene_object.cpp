/*
 * Holds a scene object's own state and ties its components to the engine. Attach links a component
 * to the object, registers it if it is a behaviour and wakes it when the scene is already running.
 * Whether the object counts as active is cached in _activeInHierarchy rather than worked out on
 * each query.
 */
#include "engine/core/scene_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this)
{}

SceneObject::~SceneObject()
{
    // Components go first, while the object they point at is still whole.
    while (!_components.empty())
    {
        // Taken from the back, so components are destroyed in the reverse of the order they were
        // attached.
        _components.pop_back();
    }
}

void SceneObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        LogError("core", _name, "layer %d is outside 0..31; the object keeps layer %d", layer, _layer);
        return;
    }
    _layer = layer;
}

Engine& SceneObject::GetEngine() const
{
    return _scene->GetEngine();
}

std::string SceneObject::Path() const
{
    std::string path = _name;
    for (const Transform* at = _transform.Parent(); at != nullptr; at = at->Parent())
    {
        path = at->GetObject().Name() + "/" + path;
    }
    return path;
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active)
    {
        return;
    }
    // Stored before the refresh, because _activeInHierarchy is computed from it.
    _activeSelf = active;
    Lifecycle::RefreshActivation(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component, Cloner cloner)
{
    Component& attached = *component;
    // Set before registering and waking, so that both work on a component that knows its object.
    attached._object = this;
    _components.push_back(Entry{std::move(component), cloner});
    if (auto* behaviour = attached.AsBehaviour())
    {
        GetEngine().RegisterBehaviour(*behaviour);
    }
    // While a scene is still being built nothing wakes here; the load wakes its objects together
    // afterwards.
    if (_activeInHierarchy && _scene->IsLoaded())
    {
        Lifecycle::Wake(attached);
    }
}

void SceneObject::RefreshActiveInHierarchy()
{
    const Transform* parent = _transform.Parent();
    // Reads only the parent's cached flag, so a parent must be refreshed before its children.
    _activeInHierarchy = _activeSelf && (parent == nullptr || parent->GetObject()._activeInHierarchy);
}

} // namespace engine
