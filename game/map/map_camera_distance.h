// MapCameraDistance: the distance reveal. Once the map controller has set up its islands it lists
// the scenery under _natureParent (inactive ones too) and the active islands under _mapParent; then
// every frame it keeps the objects within _detectionLimit of the reference point and shows those
// inside both reach cylinders (along x and along z) and hides the others. An object that leaves the
// detection distance is no longer told anything and keeps its state.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/math_types.h"

#include <vector>

namespace Gribo {

class ICheckDistance;

class MapCameraDistance final : public engine::Behaviour
{
public:
    struct Settings
    {
        float m_detectionLimit = 30.0f;
        /// The reference point distances are measured from.
        engine::Ref<engine::SceneObject> m_tr;
        /// x: the x-reach, z: the z-reach (y unused).
        engine::Vector3 m_islandDistances{9.0f, 0.0f, 12.0f};
        engine::Vector3 m_natureDistances{7.0f, 0.0f, 10.0f};
        engine::Ref<engine::SceneObject> m_natureParent;
        engine::Ref<engine::SceneObject> m_mapParent;
    };

    MapCameraDistance() = default;
    explicit MapCameraDistance(const Settings& settings);
    MapCameraDistance(const MapCameraDistance& other);

    bool p_isStarted() const { return _isStarted; }
    const std::vector<ICheckDistance*>& p_currentTargets() const { return _currentTargets; }
    size_t p_allTargetCount() const { return _allTargets.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BuildLists();

    // The targets are components of this scene: they live as long as the reveal does.
    std::vector<ICheckDistance*> _allTargets;
    std::vector<ICheckDistance*> _currentTargets;
    float _detectionLimit = 30.0f;
    engine::Ref<engine::SceneObject> _tr;
    engine::Vector3 _islandDistances{9.0f, 0.0f, 12.0f};
    engine::Vector3 _natureDistances{7.0f, 0.0f, 10.0f};
    float _distanceZ = 0.0f;
    float _distanceX = 0.0f;
    engine::Ref<engine::SceneObject> _natureParent;
    engine::Ref<engine::SceneObject> _mapParent;
    bool _isStarted = false;
    engine::Subscription _mapStarted;
};

} // namespace Gribo
