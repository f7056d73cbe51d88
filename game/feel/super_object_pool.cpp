/*
 * Keeps ready-made copies of scene objects and lends them by name. Awake publishes the pool as the
 * shared instance and indexes its entries, Start fills each entry with inactive copies, and
 * GetObject hands one out active. There is no return call: a borrower gives a copy back by
 * deactivating it. Start depends on the index built in Awake.
 */
#include "game/feel/super_object_pool.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace Gribo {

SuperObjectPool* SuperObjectPool::_instance = nullptr;

engine::SceneObject* SOPObject::GetObjectFromList(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < _objectList.size() ? _objectList[index].Get() : nullptr;
}

SuperObjectPool::~SuperObjectPool()
{
    // Only the current instance clears the pointer, so destroying an older pool leaves a newer one
    // published.
    if (_instance == this)
    {
        _instance = nullptr;
    }
}

// Logs an error and still returns null when no pool is published, so callers must test the result.
SuperObjectPool* SuperObjectPool::Instance()
{
    if (_instance == nullptr)
    {
        engine::LogError("feel", "SuperObjectPool", "SuperObjectPool > _instance est null.");
    }
    return _instance;
}

void SuperObjectPool::Awake()
{
    _instance = this;
    for (const SOPObject& entry : _SOPObjects)
    {
        // The index holds its own copy of each entry, so objects added later are listed there and
        // not in _SOPObjects. try_emplace leaves an existing name untouched.
        if (!_dictRefs.try_emplace(entry.GetId(), entry).second)
        {
            // Qualified because this class's own GetObject(name) hides the inherited one.
            engine::LogError("feel", engine::Component::GetObject().Path(),
                             "two pool entries share the name %d; the first one is kept",
                             static_cast<int>(entry.GetId()));
        }
    }
}

void SuperObjectPool::Start()
{
    for (auto& [name, entry] : _dictRefs)
    {
        for (int i = 0; i < entry.GetNumber(); ++i)
        {
            entry.AddToList(MakeCopy(entry, false));
        }
    }
}

engine::SceneObject& SuperObjectPool::MakeCopy(const SOPObject& entry, bool active)
{
    engine::SceneObject& copy = GetEngine().Instantiate(*entry.GetObject(), entry.GetParent());
    // Sets the world pose to the origin with no rotation, whatever the parent's pose; the
    // quaternion lists w first.
    copy.GetTransform().SetPositionAndRotation(engine::Vector3(0.0f),
                                               engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    copy.SetActive(active);
    return copy;
}

// Returns null for an unknown name or an entry without a source object. Otherwise it lends the
// first inactive copy, or makes one more when none is free.
engine::SceneObject* SuperObjectPool::GetObject(SOPEnum::names name)
{
    const auto found = _dictRefs.find(name);
    if (found == _dictRefs.end() || found->second.GetObject() == nullptr)
    {
        return nullptr;
    }
    SOPObject& entry = found->second;
    for (int i = 0; i < entry.GetNumber(); ++i)
    {
        engine::SceneObject* copy = entry.GetObjectFromList(i);
        // Inactive means free. The null test covers an index beyond the list as well as an empty
        // reference.
        if (copy != nullptr && !copy->ActiveSelf())
        {
            copy->SetActive(true);
            return copy;
        }
    }
    // Created active, as it goes straight to the caller, and listed with the entry's other copies.
    engine::SceneObject& extra = MakeCopy(entry, true);
    entry.AddToList(extra);
    return &extra;
}

const SOPObject* SuperObjectPool::Entry(SOPEnum::names name) const
{
    const auto found = _dictRefs.find(name);
    return found != _dictRefs.end() ? &found->second : nullptr;
}

} // namespace Gribo
