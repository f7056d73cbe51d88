/*
 * Shows and hides map objects by their distance from a reference object. Once the map manager
 * announces its start, BuildLists gathers the targets. From then on Update works in two passes: a
 * coarse radius test keeps _currentTargets up to date, and a finer test per object type decides
 * between Show and Hide for those near ones.
 */
#include "game/map/map_camera_distance.h"

#include "engine/core/scene_object.h"
#include "game/map/i_check_distance.h"
#include "game/map/map_manager.h"

#include <algorithm>
#include <cmath>

namespace Gribo {

MapCameraDistance::MapCameraDistance(const Settings& settings)
    : _detectionLimit(settings.m_detectionLimit), _tr(settings.m_tr),
      _islandDistances(settings.m_islandDistances), _natureDistances(settings.m_natureDistances),
      _natureParent(settings.m_natureParent), _mapParent(settings.m_mapParent)
{
    // Sized once, so the per-frame pass never grows them.
    _allTargets.reserve(256);
    _currentTargets.reserve(256);
}

MapCameraDistance::MapCameraDistance(const MapCameraDistance& other)
    : Behaviour(other), _detectionLimit(other._detectionLimit), _tr(other._tr),
      _islandDistances(other._islandDistances), _natureDistances(other._natureDistances),
      _natureParent(other._natureParent), _mapParent(other._mapParent)
{
    _allTargets.reserve(256);
    _currentTargets.reserve(256);
}

void MapCameraDistance::OnEnable()
{
    // Until this event arrives _isStarted stays false and Update does nothing, so the component
    // has to be enabled before the manager starts.
    _mapStarted = MapManager::m_onMapManagerStarted.Subscribe([this] { BuildLists(); }, this);
}

void MapCameraDistance::OnDisable()
{
    _mapStarted.Reset();
}

void MapCameraDistance::BuildLists()
{
    if (const engine::SceneObject* nature = _natureParent.Get())
    {
        for (ICheckDistance* target : nature->GetComponentsInChildren<ICheckDistance>(true))
        {
            _allTargets.push_back(target);
        }
    }
    if (engine::SceneObject* map = _mapParent.Get())
    {
        // Looks at direct children only, and leaves out those inactive at this moment.
        for (engine::Transform* child : map->GetTransform().Children())
        {
            engine::SceneObject& object = child->GetObject();
            if (!object.ActiveInHierarchy())
            {
                continue;
            }
            if (auto* target = object.GetComponent<ICheckDistance>())
            {
                _allTargets.push_back(target);
            }
        }
    }
    // Room for the case where all targets are near at once: 300 targets would exceed the 256
    // reserved in the constructor.
    _currentTargets.reserve(_allTargets.size());
    _isStarted = true;
}

void MapCameraDistance::Update()
{
    const engine::SceneObject* reference = _tr.Get();
    if (!_isStarted || reference == nullptr)
    {
        return;
    }
    const engine::Vector3 from = reference->GetTransform().Position();
    // A target dropped from the near list gets no further calls and keeps its last state, so the
    // detection limit needs to lie beyond the show distances.
    for (ICheckDistance* target : _allTargets)
    {
        const auto at = std::find(_currentTargets.begin(), _currentTargets.end(), target);
        if (glm::distance(target->GetTransformPosition(), from) < _detectionLimit)
        {
            if (at == _currentTargets.end())
            {
                _currentTargets.push_back(target);
            }
        }
        else if (at != _currentTargets.end())
        {
            _currentTargets.erase(at);
        }
    }
    for (ICheckDistance* target : _currentTargets)
    {
        switch (target->GetObjectType())
        {
        case ICheckDistance::ObjectType::Island:
            _distanceZ = _islandDistances.z;
            _distanceX = _islandDistances.x;
            break;
        case ICheckDistance::ObjectType::Nature:
            _distanceZ = _natureDistances.z;
            _distanceX = _natureDistances.x;
            break;
        }
        // Height counts in both tests. An offset of (3, 4, 0) measures 4 for z and 5 for x, so
        // limits of 6 and 5 hide the target, because 5 is not below 5.
        const engine::Vector3 d = from - target->GetTransformPosition();
        if (std::sqrt(d.y * d.y + d.z * d.z) < _distanceZ && std::sqrt(d.x * d.x + d.y * d.y) < _distanceX)
        {
            // Called every frame for a near target, not just on a change, so Show and Hide must
            // tolerate repeats.
            target->Show();
        }
        else
        {
            target->Hide();
        }
    }
}

} // namespace Gribo
