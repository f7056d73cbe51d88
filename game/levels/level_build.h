// What prefab builders are handed while one level scene is built: the scene, the checked file,
// the roots made for each Tiled object, and a small typed blackboard through which prefabs reach
// level-wide objects (the level controller, the player body, ...) that another builder made.
#pragma once

#include "game/levels/level_file.h"

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace Gribo {

class LevelBuild
{
public:
    LevelBuild(engine::Scene& scene, const LevelFile& file) : _scene(scene), _file(file) {}

    engine::Scene& Scene() { return _scene; }
    const LevelFile& File() const { return _file; }

    /// The root made for that Tiled object, or null when none was recorded.
    engine::SceneObject* Built(int objectId) const;
    /// A builder records the root it made for its object, so links and references can find it.
    void SetBuilt(int objectId, engine::SceneObject& root);

    /// Shares a level-wide pointer by type (one per type; a later Share replaces it). The pointee
    /// is owned elsewhere (usually a component of the scene) and outlives the build.
    template <class T> void Share(T& value) { _shared[std::type_index(typeid(T))] = &value; }
    /// The pointer shared for that type, or null.
    template <class T> T* Find() const
    {
        const auto it = _shared.find(std::type_index(typeid(T)));
        return it == _shared.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    engine::Scene& _scene;
    const LevelFile& _file;
    std::unordered_map<int, engine::SceneObject*> _built;
    std::map<std::type_index, void*> _shared;
};

} // namespace Gribo
