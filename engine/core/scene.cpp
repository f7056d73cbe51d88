/*
 * Keeps a scene's objects and finds them by path. _objects holds ownership while _roots holds
 * plain pointers to transforms inside those objects, so an object must leave _roots before it is
 * destroyed. CreateObject fills both lists; Adopt and Release pass ownership in and out. The
 * registry half maps names to the builders that fill a new scene.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name))
{}

Scene::~Scene()
{
    // Emptied first so that nothing run by an object's destructor can reach a dead root through
    // this list.
    _roots.clear();
    _objects.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent)
{
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    _objects.push_back(std::move(object));
    // Listed as a root even when a parent is given; SetParent below starts from that state.
    _roots.push_back(&created.GetTransform());
    if (parent != nullptr)
    {
        created.GetTransform().SetParent(parent, false);
    }
    return created;
}

// Roots that share a name are tried in turn, but below a root only the first child with a matching
// name is followed, without backtracking. For "A/B/C" head is "A" and rest goes "B/C", "C", empty.
// A trailing slash leaves rest empty, so "A/" finds the same object as "A".
SceneObject* Scene::FindObject(std::string_view path) const
{
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* root : _roots)
    {
        if (root->GetObject().Name() != head)
        {
            continue;
        }
        Transform* at = root;
        std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        while (at != nullptr && !rest.empty())
        {
            const size_t next = rest.find('/');
            const std::string_view part = rest.substr(0, next);
            Transform* found = nullptr;
            for (Transform* child : at->Children())
            {
                if (child->GetObject().Name() == part)
                {
                    found = child;
                    break;
                }
            }
            at = found;
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
        }
        if (at != nullptr)
        {
            return &at->GetObject();
        }
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object)
{
    // The caller places it in the hierarchy; only ownership moves here.
    _objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object)
{
    // The root entry goes even if the object turns out not to be owned here and nullptr is
    // returned. Descendants are not released with it; their entries stay in _objects.
    _roots.erase(std::remove(_roots.begin(), _roots.end(), &object.GetTransform()), _roots.end());
    const auto it =
        std::find_if(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == _objects.end())
    {
        return nullptr;
    }
    std::unique_ptr<SceneObject> owned = std::move(*it);
    _objects.erase(it);
    return owned;
}

void SceneRegistry::Register(std::string name, SceneBuilder builder)
{
    // Registering a name again replaces its builder.
    _builders[std::move(name)] = std::move(builder);
}

const SceneBuilder* SceneRegistry::Find(std::string_view name) const
{
    const auto it = _builders.find(name);
    // The pointer leads into a map node, so registering other names later leaves it valid.
    return it == _builders.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, builder] : _builders)
    {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
