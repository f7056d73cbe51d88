// The physics world of one engine: gravity, the layer names and collision matrix, queries, and the
// step. Each fixed step (after the behaviours' FixedUpdate) it pushes transform writes to the
// bodies, applies the accumulated forces, simulates in substeps of at most 1/120 s, writes the
// poses back and then reports trigger overlaps and solid contacts to the behaviours of both
// objects. Reports are copied out during the step and dispatched after it; no game code runs
// inside the physics library. Queries see the poses of the last step (transform writes since then
// are pushed at the next step).
#pragma once

#include "engine/core/engine_service.h"
#include "engine/physics/layer_names.h"
#include "engine/physics/physics_types.h"

#include <limits>
#include <memory>
#include <span>

namespace engine {

namespace detail {
class BulletWorld;
} // namespace detail

class PhysicsService final : public EngineService
{
public:
    static constexpr float kMaxSubstepSeconds = 1.0f / 120.0f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsService();
    ~PhysicsService() override;
    PhysicsService(const PhysicsService&) = delete;
    PhysicsService& operator=(const PhysicsService&) = delete;

    /// m/s², (0, -9.81, 0) at start.
    const Vector3& Gravity() const;
    /// A change wakes every dynamic body that uses gravity.
    void SetGravity(const Vector3& gravity);

    /// Whether queries with QueryTriggerInteraction::UseGlobal see trigger volumes (true at start).
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    LayerNames& Layers() { return _layers; }
    const LayerNames& Layers() const { return _layers; }
    /// Colliders of the two layers neither touch nor report each other (taken into account when a
    /// pair of colliders first meets).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    /// The closest hit along the ray (direction need not be unit). Colliders that contain the
    /// origin are not hit. An infinite distance is cut to 1000 m.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                 LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Writes the colliders touching or inside the sphere into results, at most results.size() of
    /// them (in no particular order), and returns how many it wrote. Never allocates; entries past
    /// the count keep their old contents.
    int OverlapSphereNonAlloc(const Vector3& centre, float radius, std::span<Collider*> results,
                              LayerMask mask = LayerMask::All(),
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Substeps Bullet takes in one fixed step of that length.
    static int SubstepCount(float fixedDeltaSeconds);

    void OnFixedStep(Engine& engine) override;

    /// For the physics components.
    detail::BulletWorld& World() { return *_world; }

private:
    LayerNames _layers;
    std::unique_ptr<detail::BulletWorld> _world;
};

} // namespace engine
