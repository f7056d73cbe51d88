// CameraStop: keeps track, every frame, of the collider of one layer closest to a point, among
// those overlapping a sphere around it; cleared once when the sphere becomes empty.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

#include <vector>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace Gribo {

class CameraStop final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// Centre of the test sphere.
        engine::Ref<engine::Transform> m_positionTr;
        /// Radius of the test sphere, units.
        float m_radius = 1.0f;
        engine::LayerMask m_layer;
        /// Most colliders one overlap collects.
        int m_maxHits = 16;
    };

    CameraStop() = default;
    explicit CameraStop(const Settings& settings);
    CameraStop(const CameraStop& other);

    engine::Collider* p_closestCollider() const { return _closestCollider.Get(); }

protected:
    void Update() override;

private:
    std::vector<engine::Collider*> _hitColliders;
    engine::Ref<engine::Transform> _positionTr;
    float _radius = 1.0f;
    engine::LayerMask _layer;
    engine::Ref<engine::Collider> _closestCollider;
    bool _isNoContentChecked = false;
};

} // namespace Gribo
