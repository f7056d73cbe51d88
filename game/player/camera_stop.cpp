/*
 * Scans a sphere every frame and remembers the nearest collider found. The hit buffer is allocated
 * once, on construction, and reused by each scan, so its size also limits how many colliders can
 * be compared.
 */
#include "game/player/camera_stop.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"

#include <algorithm>
#include <span>

namespace Gribo {

namespace {

/// Best distance a scan starts from: a collider this far or farther is never strictly closer.
constexpr float kFarDistance = 1000.0f;

} // namespace

// A limit of 0 or less still gives one slot, because Update does nothing with an empty buffer.
CameraStop::CameraStop(const Settings& settings)
    : _hitColliders(static_cast<size_t>(std::max(1, settings.m_maxHits)), nullptr),
      _positionTr(settings.m_positionTr), _radius(settings.m_radius), _layer(settings.m_layer)
{}

// Only the buffer's size is taken over; its pointers are results of the other instance's last
// scan.
CameraStop::CameraStop(const CameraStop& other)
    : Behaviour(other), _hitColliders(other._hitColliders.size(), nullptr), _positionTr(other._positionTr),
      _radius(other._radius), _layer(other._layer)
{}

void CameraStop::Update()
{
    auto* physics = GetEngine().GetService<engine::PhysicsService>();
    if (physics == nullptr || !_positionTr || _hitColliders.empty())
    {
        return;
    }
    const engine::Vector3 centre = _positionTr->Position();
    const int count = physics->OverlapSphereNonAlloc(centre, _radius, std::span(_hitColliders), _layer);
    if (count > 0)
    {
        _isNoContentChecked = false;
        float best = kFarDistance;
        size_t bestIndex = 0;
        for (size_t i = 0; i < static_cast<size_t>(count); ++i)
        {
            // Measured to the collider's transform position and not its surface, so it can exceed
            // the sphere's radius.
            const float distance = glm::distance(_hitColliders[i]->GetTransform().Position(), centre);
            if (distance < best)
            {
                best = distance;
                bestIndex = i;
            }
        }
        // If no hit is closer than kFarDistance, index 0 still stands and the first hit is taken;
        // on a tie the earlier one wins.
        _closestCollider = _hitColliders[bestIndex];
    }
    else if (!_isNoContentChecked)
    {
        _closestCollider.Reset();
        // Skips the reset in later empty frames until a hit lowers the flag again.
        _isNoContentChecked = true;
    }
}

} // namespace Gribo
