#include "game/feel/particles_quad_manager.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_service.h"
#include "game/feel/particles_quad.h"
#include "game/feel/super_object_pool.h"

#include <cmath>

namespace Gribo {
namespace {

// A contact whose normal leans more than this toward the vertical is a floor or a ceiling.
constexpr float kWallNormalY = 0.5f;

// The outward axis of the wall's face the ball touches. The level's walls are blocks, seen from
// every side: the face hit is always the front one, whichever of the block's axes it lies on.
engine::Vector3 FaceAxis(const engine::Transform& wall, const engine::Vector3& normal)
{
    const engine::Vector3 axes[3] = {wall.Forward(), wall.Right(), wall.Up()};
    engine::Vector3 best = axes[0];
    float bestDot = glm::dot(normal, axes[0]);
    for (const engine::Vector3& axis : axes)
    {
        for (const engine::Vector3& signedAxis : {axis, -axis})
        {
            const float d = glm::dot(normal, signedAxis);
            if (d > bestDot + 1e-4f)
            {
                best = signedAxis;
                bestDot = d;
            }
        }
    }
    return best;
}

engine::Quaternion FacingAlong(const engine::Vector3& forward)
{
    const bool vertical = std::abs(forward.y) > 0.99f;
    return engine::LookRotation(forward, vertical ? engine::Vector3(0, 0, 1) : engine::Vector3(0, 1, 0));
}

} // namespace

void ParticlesQuadManager::OnEnable()
{
    _stay = CollisionManager::m_onCollisionStay.Subscribe(this, &ParticlesQuadManager::GenerateQuad);
}

void ParticlesQuadManager::OnDisable()
{
    _stay.Reset();
}

void ParticlesQuadManager::GenerateQuad(const CollisionManager::ReturnedObject& payload)
{
    if (payload.m_collider == nullptr || payload.m_collision == nullptr ||
        payload.m_collision->ContactCount() == 0 || !CheckLayer(*payload.m_collider, _wallsLayer))
    {
        return;
    }
    const engine::ContactPoint& contact = payload.m_collision->GetContact(0);
    // The floor the ball rolls on is no wall.
    if (std::abs(contact.m_normal.y) > kWallNormalY)
    {
        return;
    }
    _counterWallCollision += GetEngine().GetTime().DeltaTime();
    if (!(_counterWallCollision > _counterWallCollisionLimit))
    {
        return;
    }
    _counterWallCollision = 0.0f;

    engine::Transform& wall = payload.m_collider->GetObject().GetTransform();
    const engine::Vector3 p = contact.m_point;
    const engine::Vector3 n = contact.m_normal;
    engine::Random& random = GetEngine().GetRandom();
    const float rx = random.Range(-0.5f, 0.5f);
    const float ry = random.Range(-0.5f, 0.5f);
    const float rz = random.Range(-0.5f, 0.5f);
    const engine::Vector3 origin = p + 2.0f * n;
    const engine::Vector3 target = p + engine::Vector3(rx, ry, rz);
    auto* physics = GetEngine().GetService<engine::PhysicsService>();
    engine::RaycastHit hit;
    if (physics == nullptr ||
        !physics->Raycast(origin, target - origin, hit, 3.0f, _wallsLayer,
                          engine::QueryTriggerInteraction::Ignore) ||
        hit.m_collider == nullptr || &hit.m_collider->GetObject().GetTransform() != &wall)
    {
        return;
    }
    SuperObjectPool* pool = SuperObjectPool::Instance();
    engine::SceneObject* mark = pool != nullptr ? pool->GetObject(SOPEnum::names::WallsParticles) : nullptr;
    if (mark == nullptr)
    {
        return;
    }
    // The mark faces into the wall, just off its face.
    engine::Transform& tr = mark->GetTransform();
    tr.SetRotation(FacingAlong(-FaceAxis(wall, n)));
    tr.SetPosition(hit.m_point - tr.Forward() * _offsetFromSurfaceFront);
    if (auto* quad = mark->GetComponent<ParticlesQuad>())
    {
        quad->m_IsActive(true);
    }
}

} // namespace Gribo
