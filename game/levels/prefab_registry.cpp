/*
 * Finds classes, properties and objects by name or id, giving null when there is none, and places
 * map cells in the world.
 */
#include "game/levels/prefab_registry.h"

#include "game/levels/level_build.h"

#include <algorithm>

namespace Gribo {

const PropertyDecl* PrefabClass::FindProperty(std::string_view name) const
{
    const auto it = std::find_if(m_properties.begin(), m_properties.end(),
                                 [name](const PropertyDecl& decl) { return decl.m_name == name; });
    return it == m_properties.end() ? nullptr : &*it;
}

void PrefabRegistry::Add(PrefabClass prefabClass)
{
    const auto it = std::find_if(_classes.begin(), _classes.end(), [&](const PrefabClass& existing) {
        return existing.m_name == prefabClass.m_name;
    });
    // Replacing in place keeps the class's position, and with it the order in which the reference
    // and the editor files list it.
    if (it != _classes.end())
    {
        *it = std::move(prefabClass);
        return;
    }
    // Growing the vector may move the classes, so pointers from an earlier Find do not survive
    // this.
    _classes.push_back(std::move(prefabClass));
}

const PrefabClass* PrefabRegistry::Find(std::string_view name) const
{
    const auto it = std::find_if(_classes.begin(), _classes.end(), [name](const PrefabClass& prefabClass) {
        return prefabClass.m_name == name;
    });
    return it == _classes.end() ? nullptr : &*it;
}

void PrefabRegistry::SetLevelFrame(FrameStep begin, FrameStep end)
{
    _frameBegin = std::move(begin);
    _frameEnd = std::move(end);
}

engine::SceneObject* LevelBuild::Built(int objectId) const
{
    const auto it = _built.find(objectId);
    return it == _built.end() ? nullptr : it->second;
}

void LevelBuild::SetBuilt(int objectId, engine::SceneObject& root)
{
    // A plain pointer is kept: the object must outlive its use here.
    _built[objectId] = &root;
}

const LevelObject* LevelFile::FindObject(int id) const
{
    const auto it = std::find_if(m_objects.begin(), m_objects.end(),
                                 [id](const LevelObject& object) { return object.m_id == id; });
    return it == m_objects.end() ? nullptr : &*it;
}

engine::Vector3 LevelFile::CellCentre(int cellX, int cellY) const
{
    // The map is centred on the origin and its rows run towards lower z. With 10 by 8 cells, cell
    // (0, 0) is at x -4.5, z 3.5 and cell (9, 7) at x 4.5, z -3.5.
    return engine::Vector3(static_cast<float>(cellX) + 0.5f - static_cast<float>(m_widthCells) * 0.5f, 0.0f,
                           static_cast<float>(m_heightCells) * 0.5f - static_cast<float>(cellY) - 0.5f);
}

} // namespace Gribo
