/*
 * Forwards the public physics calls to one BulletWorld, which the service creates in its
 * constructor and owns. What it adds itself is small: checks on some arguments, two forms of
 * Raycast over one world call, and the substep count. OnFixedStep steps that world and then has it
 * dispatch its reports.
 */
#include "engine/physics/physics_service.h"

#include "engine/core/engine.h"
#include "engine/physics/bullet_memory.h"
#include "engine/physics/bullet_world.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::unique_ptr<detail::BulletWorld> NewWorld()
{
    // Before Bullet's first allocation, so that every block it frees came from the lists.
    detail::UseBulletBlockLists();
    return std::make_unique<detail::BulletWorld>();
}

} // namespace

PhysicsService::PhysicsService() : _world(NewWorld())
{}

// Defined here because the header only forward-declares BulletWorld, and unique_ptr needs the full
// type to delete it.
PhysicsService::~PhysicsService() = default;

const Vector3& PhysicsService::Gravity() const
{
    return _world->Gravity();
}

void PhysicsService::SetGravity(const Vector3& gravity)
{
    // One non-finite component rejects the whole vector without a log line, and the old gravity
    // stays.
    if (std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z))
    {
        _world->SetGravity(gravity);
    }
}

bool PhysicsService::QueriesHitTriggers() const
{
    return _world->QueriesHitTriggers();
}

void PhysicsService::SetQueriesHitTriggers(bool hit)
{
    _world->SetQueriesHitTriggers(hit);
}

void PhysicsService::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    _world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool PhysicsService::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    // Numbers outside 0..31 answer false without asking the world.
    return layerA >= 0 && layerA < 32 && layerB >= 0 && layerB < 32 && !_world->LayersCollide(layerA, layerB);
}

bool PhysicsService::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                             float maxDistance, LayerMask mask, QueryTriggerInteraction triggers)
{
    return _world->Raycast(origin, direction, maxDistance, mask, triggers, &hit);
}

bool PhysicsService::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                             LayerMask mask, QueryTriggerInteraction triggers)
{
    return _world->Raycast(origin, direction, maxDistance, mask, triggers, nullptr);
}

int PhysicsService::OverlapSphereNonAlloc(const Vector3& centre, float radius, std::span<Collider*> results,
                                          LayerMask mask, QueryTriggerInteraction triggers)
{
    return _world->OverlapSphere(centre, radius, results, mask, triggers);
}

int PhysicsService::SubstepCount(float fixedDeltaSeconds)
{
    // Equal substeps no longer than the limit (0.02 s gives three of 1/150 s).
    const float ratio = fixedDeltaSeconds / kMaxSubstepSeconds;
    // A step of 1/60 s has a ratio of 2; the small slack keeps a rounding error just above 2 from
    // making it 3. A length of zero or less still gives 1.
    return std::max(1, static_cast<int>(std::ceil(ratio - 1e-4f)));
}

void PhysicsService::OnFixedStep(Engine& engine)
{
    // The step collects the reports that the next call delivers, so the order matters.
    _world->Step(engine.GetTime().FixedDeltaTime());
    _world->DispatchReports();
}

} // namespace engine
