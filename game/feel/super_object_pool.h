// SuperObjectPool: the scene's pool of ready-made objects by name. Before the first frame each entry
// makes its copies of its template, inactive; GetObject hands out the first free one (a copy whose
// own active flag is off) and activates it. When the advance copies are all busy a new copy is made
// and handed out once: only the advance copies are ever scanned again. Deactivating a copy frees it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class SOPEnum
{
public:
    enum class names
    {
        WallsParticles = 0,
        test = 1,
    };
};

/// One pool entry: the template, where its copies go and how many are made in advance.
class SOPObject
{
public:
    SOPObject() = default;
    SOPObject(SOPEnum::names name, engine::Ref<engine::SceneObject> object,
              engine::Ref<engine::Transform> parent, int objectsNumber)
        : _name(name), _object(object), _parent(parent), _objectsNumber(objectsNumber)
    {}

    SOPEnum::names GetId() const { return _name; }
    engine::SceneObject* GetObject() const { return _object.Get(); }
    engine::Transform* GetParent() const { return _parent.Get(); }
    int GetNumber() const { return _objectsNumber; }
    void AddToList(engine::SceneObject& object) { _objectList.emplace_back(object); }
    engine::SceneObject* GetObjectFromList(int index) const;
    size_t ListSize() const { return _objectList.size(); }

private:
    SOPEnum::names _name = SOPEnum::names::WallsParticles;
    engine::Ref<engine::SceneObject> _object;
    engine::Ref<engine::Transform> _parent;
    int _objectsNumber = 0;
    std::vector<engine::Ref<engine::SceneObject>> _objectList;
};

class SuperObjectPool final : public engine::Behaviour
{
public:
    SuperObjectPool() = default;
    explicit SuperObjectPool(std::vector<SOPObject> objects) : _SOPObjects(std::move(objects)) {}
    SuperObjectPool(const SuperObjectPool& other) = default;
    ~SuperObjectPool() override;

    /// The pool of the scene; logs an error and gives null when none exists.
    static SuperObjectPool* Instance();

    /// An active object of that entry, reused or new; null without an entry of that name.
    engine::SceneObject* GetObject(SOPEnum::names name);
    /// The entry of that name, or null.
    const SOPObject* Entry(SOPEnum::names name) const;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::SceneObject& MakeCopy(const SOPObject& entry, bool active);

    static SuperObjectPool* _instance;

    std::vector<SOPObject> _SOPObjects;
    std::map<SOPEnum::names, SOPObject> _dictRefs;
};

} // namespace Gribo
