/*
 * Enters the compound into the physics world on enable and takes it out on disable or destruction,
 * with a non-null _sim as the sign that there is something to remove. The merging and the counts
 * are the world's work.
 */
#include "engine/physics/compound_collider.h"

#include "engine/core/engine.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_service.h"

namespace engine {

CompoundCollider::~CompoundCollider()
{
    if (_sim != nullptr)
    {
        if (auto* physics = GetEngine().GetService<PhysicsService>())
        {
            physics->World().RemoveCompound(*this);
        }
    }
}

// The world is asked on each call, and without a physics service the answer is 0.
int CompoundCollider::MemberCount() const
{
    auto* physics = GetEngine().GetService<PhysicsService>();
    return physics != nullptr ? physics->World().CompoundMemberCount(*this) : 0;
}

int CompoundCollider::ShapeCount() const
{
    auto* physics = GetEngine().GetService<PhysicsService>();
    return physics != nullptr ? physics->World().CompoundShapeCount(*this) : 0;
}

void CompoundCollider::OnEnable()
{
    if (auto* physics = GetEngine().GetService<PhysicsService>())
    {
        physics->World().AddCompound(*this);
    }
}

void CompoundCollider::OnDisable()
{
    if (_sim != nullptr)
    {
        GetEngine().GetService<PhysicsService>()->World().RemoveCompound(*this);
    }
}

} // namespace engine
