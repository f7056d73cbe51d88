// Ray casts and sphere overlaps against the poses of the last step. Layer masks and the trigger
// option are tested per collider (a compound's members may sit on different layers).
#include "engine/physics/bullet_world.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

#include <cmath>

namespace engine::detail {
namespace {

// Replaces an infinite range, so that the ray has a finite end point and a hit fraction can be
// turned into a distance. A finite range is used as given, even a longer one.
constexpr float kLongestRay = 1000.0f;

// Keeps the nearest hit that passes the per-collider rules. needsCollision first drops whole
// objects, then addSingleResult judges the collider actually hit; only an accepted hit shortens
// the ray.
struct RayProbe final : btCollisionWorld::RayResultCallback
{
    RayProbe(const Vector3& originIn, const btVector3& fromIn, const btVector3& toIn, LayerMask maskIn,
             bool triggersIn)
        : origin(originIn), from(fromIn), to(toIn), mask(maskIn), triggers(triggersIn)
    {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const SimObject* sim =
            BulletWorld::SimOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return sim != nullptr && (triggers || sim->kind != SimKind::Trigger) &&
               (sim->layerBits & mask.m_bits) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const SimObject* sim = BulletWorld::SimOf(result.m_collisionObject);
        // For a compound Bullet puts the child index in m_triangleIndex; -1 stands for a shape
        // without parts. The hit point lets MemberNear choose among colliders that share a child.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        const btVector3 point = from.lerp(to, result.m_hitFraction);
        const ColliderSlot* slot = sim != nullptr ? sim->MemberNear(child, point) : nullptr;
        if (slot == nullptr || result.m_hitFraction >= m_closestHitFraction)
        {
            // Returning the old fraction leaves the ray as long as it was, so an object behind a
            // rejected one can still be hit.
            return m_closestHitFraction;
        }
        Collider& collider = *slot->collider;
        // A collider that holds the ray's origin is not seen from inside.
        if (!mask.Contains(collider.GetObject().Layer()) || (collider.IsTrigger() && !triggers) ||
            collider.Contains(origin))
        {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hitCollider = &collider;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    Vector3 origin;
    btVector3 from;
    btVector3 to;
    LayerMask mask;
    bool triggers;
    Collider* hitCollider = nullptr;
    btVector3 normal{0, 0, 0};
};

// Visited with each tree leaf whose bounds meet the sphere's volume; the exact distance test is
// then made per member collider.
struct SphereProbe final : btDbvt::ICollide
{
    SphereProbe(const Vector3& centreIn, float radiusIn, LayerMask maskIn, bool triggersIn,
                std::span<Collider*> resultsIn)
        : centre(centreIn), radius(radiusIn), mask(maskIn), triggers(triggersIn), results(resultsIn)
    {}

    void Process(const btDbvtNode* leaf) override
    {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        const SimObject* sim =
            BulletWorld::SimOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (sim == nullptr || (sim->layerBits & mask.m_bits) == 0 ||
            (!triggers && sim->kind == SimKind::Trigger))
        {
            return;
        }
        for (const ColliderSlot* member : sim->members)
        {
            Collider& collider = *member->collider;
            // Once the span is full, further matches are dropped. They come in tree order, so the
            // ones kept need not be the nearest.
            if (count == results.size() || !mask.Contains(collider.GetObject().Layer()) ||
                (collider.IsTrigger() && !triggers))
            {
                continue;
            }
            // Squared lengths avoid a root, and touching counts: with radius 2 an offset of (1, 1,
            // 1) gives 3 <= 4 and is taken, while (2, 1, 0) gives 5 and is not.
            const Vector3 offset = collider.ClosestPoint(centre) - centre;
            if (glm::dot(offset, offset) <= radius * radius)
            {
                results[count++] = &collider;
            }
        }
    }

    Vector3 centre;
    float radius;
    LayerMask mask;
    bool triggers;
    std::span<Collider*> results;
    size_t count = 0;
};

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool SeesTriggers(QueryTriggerInteraction triggers, bool global)
{
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && global);
}

} // namespace

bool BulletWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                          QueryTriggerInteraction triggers, RaycastHit* hit)
{
    const float length = std::isinf(maxDistance) ? kLongestRay : maxDistance;
    const float directionLength = glm::length(direction);
    // The comparisons are negated so that NaN fails them too. The floor on the direction's length
    // also keeps the division below away from zero.
    if (!(length > 0.0f) || !IsFinite(origin) || !(directionLength > 1e-12f) ||
        !std::isfinite(directionLength))
    {
        return false;
    }
    SyncStructure();
    const Vector3 unit = direction / directionLength;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * length);
    RayProbe probe(origin, from, to, mask, SeesTriggers(triggers, _queriesHitTriggers));
    _dynamics->rayTest(from, to, probe);
    if (probe.hitCollider == nullptr)
    {
        return false;
    }
    if (hit != nullptr)
    {
        // The fraction runs from 0 at the origin to 1 at the ray's end: 0.25 on a ray of 40 units
        // is a distance of 10.
        hit->m_distance = probe.m_closestHitFraction * length;
        hit->m_point = origin + unit * hit->m_distance;
        const float normalLength = probe.normal.length();
        hit->m_normal = normalLength > 0.0f ? FromBt(probe.normal / normalLength) : -unit;
        hit->m_collider = probe.hitCollider;
    }
    return true;
}

int BulletWorld::OverlapSphere(const Vector3& centre, float radius, std::span<Collider*> results,
                               LayerMask mask, QueryTriggerInteraction triggers)
{
    if (results.empty() || !IsFinite(centre) || !(radius >= 0.0f) || !std::isfinite(radius))
    {
        return 0;
    }
    SyncStructure();
    SphereProbe probe(centre, radius, mask, SeesTriggers(triggers, _queriesHitTriggers), results);
    const btDbvtVolume volume = btDbvtVolume::FromCR(ToBt(centre), radius);
    // Bullet's broadphase keeps moving and resting objects in two trees, each object in one of
    // them, so both are searched and no object is visited twice.
    for (const btDbvt& tree : _broadphase->m_sets)
    {
        // _queryStack is kept between calls so the walk can reuse its memory; two queries must
        // therefore not run at the same time on one world.
        tree.collideTVNoStackAlloc(tree.m_root, volume, _queryStack, probe);
    }
    return static_cast<int>(probe.count);
}

} // namespace engine::detail
