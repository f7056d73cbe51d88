/*
 * Decides which Bullet object each collider belongs to as colliders, bodies and compounds join and
 * leave the simulation. Resolve picks an owner, Home moves the collider's slot there, Detach takes
 * it out, and MarkDirty queues the objects whose contents changed. Slots and objects are owned by
 * unordered lists, while components hold raw pointers to them: _slot or _sim while in the
 * simulation, _away for a collider or body that left. A component's _sim must be set or cleared
 * before its colliders are homed, because Resolve goes by it. PairAllowed holds the pair rules,
 * which reach Bullet through the broadphase filter.
 */
#include "engine/physics/bullet_world.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/compound_collider.h"
#include "engine/physics/rigidbody.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>

namespace engine::detail {
namespace {

// Bullet's default pools hold 4096 contact manifolds and pair algorithms, 3.6 MB written through at
// start; the busiest level uses about 200, and a full pool falls back to the heap.
constexpr int kPooledPairs = 1024;

btDefaultCollisionConstructionInfo PoolSizes()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return info;
}

/// Pair rules and the layer matrix, asked by the broadphase before a pair is created.
class PairFilter final : public btOverlapFilterCallback
{
public:
    explicit PairFilter(const BulletWorld& world) : _world(world) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const SimObject* a =
            BulletWorld::SimOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const SimObject* b =
            BulletWorld::SimOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        // An object without a user pointer gets no pairs at all.
        return a != nullptr && b != nullptr && _world.PairAllowed(*a, *b);
    }

private:
    const BulletWorld& _world;
};

// Trigger pairs are tested exactly after the step (ProbeTriggers); the solver never sees them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    const SimObject* a =
        BulletWorld::SimOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const SimObject* b =
        BulletWorld::SimOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    // Only the narrowphase is skipped: the pair stays in the broadphase's cache, but no contact
    // points are made for it.
    if (a == nullptr || b == nullptr || a->kind == SimKind::Trigger || b->kind == SimKind::Trigger)
    {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Two touching colliders use the average of their materials (Bullet would multiply them).
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                      const btCollisionObjectWrapper* wrap1, int, int index1)
{
    const SimObject* a = BulletWorld::SimOf(wrap0->getCollisionObject());
    const SimObject* b = BulletWorld::SimOf(wrap1->getCollisionObject());
    // Bullet passes the child index of a compound shape here. For a merged child MemberAt gives
    // its first member, so that member's material speaks for the whole merged box.
    const ColliderSlot* first = a != nullptr ? a->MemberAt(index0) : nullptr;
    const ColliderSlot* second = b != nullptr ? b->MemberAt(index1) : nullptr;
    // Without a member on both sides there are no two materials to average, and the values Bullet
    // has already combined stay.
    if (first == nullptr || second == nullptr)
    {
        return false;
    }
    const PhysicsMaterial& m0 = first->collider->Material();
    const PhysicsMaterial& m1 = second->collider->Material();
    // Frictions of 0.2 and 0.6 give 0.4 here, where a product would give 0.12.
    point.m_combinedFriction = 0.5f * (m0.m_friction + m1.m_friction);
    point.m_combinedRestitution = 0.5f * (m0.m_bounciness + m1.m_bounciness);
    return false;
}

/// Poses are read from the bodies themselves, and only kinematic bodies read their motion states,
/// which the world writes for them: copying every moving body's pose into its motion state after each
/// substep would be work nobody reads.
class PoseKeepingWorld final : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void synchronizeMotionStates() override {}
};

/// Takes an item out of an unordered list, the last one filling its place.
template <class T> std::unique_ptr<T> SwapRemove(std::vector<std::unique_ptr<T>>& list, T& item)
{
    // The item must be in this very list, since its index is trusted as its place. Taking item 0
    // out of three moves item 2 into place 0 and rewrites its index to 0; taking the last one
    // needs no swap. Items live on the heap, so pointers to them stay valid throughout.
    const size_t at = item.index;
    if (at + 1 != list.size())
    {
        std::swap(list[at], list.back());
        list[at]->index = at;
    }
    std::unique_ptr<T> taken = std::move(list.back());
    list.pop_back();
    return taken;
}

template <class T> void Append(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> item)
{
    // The index is the list size before the push, which is the place the item is about to take.
    item->index = list.size();
    list.push_back(std::move(item));
}

} // namespace

btVector3 ToBt(const Vector3& v)
{
    return btVector3(v.x, v.y, v.z);
}

Vector3 FromBt(const btVector3& v)
{
    return Vector3(v.x(), v.y(), v.z());
}

btQuaternion ToBt(const Quaternion& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}

Quaternion FromBt(const btQuaternion& q)
{
    // Our constructor takes w first, Bullet's takes it last: the identity is (0, 0, 0, 1) there
    // and (1, 0, 0, 0) here.
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

ColliderSlot* SimObject::MemberAt(int childIndex) const
{
    // A sole child is no compound to Bullet, so the index that arrives names no child; the one
    // child is number 0.
    if (soleChild)
    {
        childIndex = 0;
    }
    else if (!compoundShape)
    {
        // A plain shape has no children to look up, so its first member answers whatever the
        // index. An object that has lost its members gives null.
        return members.empty() ? nullptr : members.front();
    }
    return childIndex >= 0 && static_cast<size_t>(childIndex) < children.size()
               ? childMembers[children[childIndex].first]
               : nullptr;
}

ColliderSlot* SimObject::MemberNear(int childIndex, const btVector3& worldPoint) const
{
    if (soleChild)
    {
        childIndex = 0;
    }
    // Only a merged child with several members needs a search. Plain shapes, indices out of range
    // and single-collider children all go to MemberAt, which also deals with the null cases.
    if (!(compoundShape || soleChild) || childIndex < 0 ||
        static_cast<size_t>(childIndex) >= children.size() || children[childIndex].count == 1)
    {
        return MemberAt(childIndex);
    }
    const ShapeChild& child = children[childIndex];
    // The member boxes are in the frame's space, but a sole child's object stands at childPose
    // within that frame. The inverse object transform takes the point into the object's space, and
    // childPose carries it on into the frame. With an identity childPose the two spaces are the
    // same.
    const Vector3 local = FromBt(childPose * object->getWorldTransform().invXform(worldPoint));
    const std::span<const MemberGrid::Bounds> bounds(childMemberBounds.data() + child.first, child.count);
    // Nearest counts from the child's own first member, so child.first is added to get the place
    // in childMembers.
    return childMembers[child.first + childGrids[childIndex].Nearest(local, bounds)];
}

bool SimObject::IsDynamicBody() const
{
    // The kind is tested first because body is null for statics and compounds; a trigger may have
    // one set, but only as the body it follows.
    return kind == SimKind::Body && !body->IsKinematic();
}

bool SimObject::HasBody() const
{
    return body != nullptr;
}

BulletWorld::BulletWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<PoseKeepingWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                   _configuration.get())),
      _filter(std::make_unique<PairFilter>(*this)),
      _sphereBox(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      _boxSphere(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>())
{
    // The exact sphere-box test gives exact face normals (GJK rounds them), which the game compares.
    _boxSphere->m_swapped = true;
    _dispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, _sphereBox.get());
    _dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, _boxSphere.get());
    _dispatcher->setNearCallback(&NearCallback);
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    // This callback is a global of Bullet's, shared by all worlds in the process, so it can use
    // nothing of this instance and finds the colliders through the user pointers.
    gContactAddedCallback = &CombineMaterials;

    // Bodies carry their own gravity (BT_DISABLE_WORLD_GRAVITY), so a change can wake them.
    _dynamics->setGravity(btVector3(0, 0, 0));
    // Bullet now refreshes the bounds of active objects only, so code that moves an inactive one
    // has to update its bounds itself.
    _dynamics->setForceUpdateAllAabbs(false);
    // Slower contacts do not bounce.
    _dynamics->getSolverInfo().m_restitutionVelocityThreshold = 2.0f;
    // The engine's usual solver effort (Bullet's default is 10).
    _dynamics->getSolverInfo().m_numIterations = 6;
    // Row a, bit b says whether layers a and b collide; at the start all 32 layers collide with
    // one another.
    _collidesWith.fill(0xffffffffu);
}

// Components may outlive the world, so their pointers into it are cleared here, for those in the
// simulation and those away alike.
BulletWorld::~BulletWorld()
{
    for (auto& slot : _slots)
    {
        slot->collider->_slot = nullptr;
    }
    for (auto& slot : _awaySlots)
    {
        slot->collider->_away = nullptr;
    }
    for (auto& sim : _awayBodies)
    {
        sim->body->_away = nullptr;
    }
    for (auto& sim : _sims)
    {
        // _sims is declared after _dynamics and is therefore destroyed before it. Objects have to
        // leave the Bullet world here, or its destructor would walk over freed ones.
        if (sim->inWorld)
        {
            _dynamics->removeCollisionObject(sim->object.get());
        }
        // A trigger's body is just the one it follows, whose _sim is another object, so only the
        // body's own object clears it.
        if (sim->body != nullptr && sim->kind == SimKind::Body)
        {
            sim->body->_sim = nullptr;
        }
        if (sim->compound != nullptr)
        {
            sim->compound->_sim = nullptr;
        }
    }
}

SimObject* BulletWorld::SimOf(const btCollisionObject* object)
{
    return object != nullptr ? static_cast<SimObject*>(object->getUserPointer()) : nullptr;
}

// ---- membership ----

void BulletWorld::AddCollider(Collider& collider)
{
    // A set _slot means the collider is already in, so a repeated call changes nothing.
    if (collider._slot != nullptr)
    {
        return;
    }
    std::unique_ptr<ColliderSlot> slot;
    if (collider._away != nullptr)
    {
        // Back from away: the slot starts as a new one but keeps the object it had.
        slot = SwapRemove(_awaySlots, *collider._away);
        collider._away = nullptr;
        std::unique_ptr<SimObject> spare = std::move(slot->spare);
        *slot = ColliderSlot{};
        slot->spare = std::move(spare);
    }
    else
    {
        slot = std::make_unique<ColliderSlot>();
    }
    slot->collider = &collider;
    // A returning collider gets a fresh number, so it sorts after those that stayed.
    slot->serial = _nextSerial++;
    collider._slot = slot.get();
    Append(_slots, std::move(slot));
    // Home runs last because it works on the collider's slot. The local pointer is empty after the
    // move, hence the way through the collider.
    Home(*collider._slot);
}

void BulletWorld::RemoveCollider(Collider& collider)
{
    ColliderSlot* slot = collider._slot;
    if (slot == nullptr)
    {
        return;
    }
    _tracker.Forget(*slot);
    // A collider that stood alone gets its own object back as the slot's spare here, and so takes
    // it along when the slot goes away.
    Detach(*slot);
    collider._slot = nullptr;
    collider._away = slot;
    Append(_awaySlots, SwapRemove(_slots, *slot));
}

void BulletWorld::ForgetCollider(Collider& collider)
{
    // Removing first brings both cases to one: whether the collider was in the simulation or away,
    // its slot is now in the away list, and dropping it from there frees the spare too. A collider
    // that was never added has neither pointer and nothing happens.
    RemoveCollider(collider);
    if (collider._away != nullptr)
    {
        SwapRemove(_awaySlots, *collider._away);
        collider._away = nullptr;
    }
}

void BulletWorld::AddBody(Rigidbody& body)
{
    if (body._sim != nullptr)
    {
        return;
    }
    // ReviveSim sets the kind to Body before returning, which Rigid() below depends on to give the
    // kept object rather than null.
    SimObject& sim = body._away != nullptr ? ReviveSim(SwapRemove(_awayBodies, *body._away), SimKind::Body)
                                           : NewSim(SimKind::Body);
    body._away = nullptr;
    sim.body = &body;
    if (sim.motion != nullptr)
    {
        // The motion state is renewed before the body because the body's constructor reads its
        // starting pose from it. Renewing in place keeps its address.
        Renew(*sim.motion);
    }
    else
    {
        sim.motion = std::make_unique<btDefaultMotionState>();
    }
    // No shape yet: the members are not known until the subtree is homed, so the object is marked
    // dirty to get one later.
    btRigidBody::btRigidBodyConstructionInfo info(body._mass, sim.motion.get(), nullptr);
    if (sim.object != nullptr)
    {
        Renew(*sim.Rigid(), info);
    }
    else
    {
        sim.object = std::make_unique<btRigidBody>(info);
    }
    sim.object->setUserPointer(&sim);
    auto* rigid = sim.Rigid();
    // RemoveBody stored these velocities in the component, so a body that is disabled and enabled
    // again carries on at its old speed.
    rigid->setLinearVelocity(ToBt(body._velocity));
    rigid->setAngularVelocity(ToBt(body._angularVelocity));
    body._sim = &sim;
    MarkDirty(sim);
    // Colliders below may have been static or part of a compound until now. This has to follow the
    // assignment of _sim, since Resolve passes over bodies without one.
    RehomeSubtree(body.GetTransform());
}

void BulletWorld::RemoveBody(Rigidbody& body)
{
    SimObject* sim = body._sim;
    if (sim == nullptr)
    {
        return;
    }
    // The velocities are read while the object is still reachable through _sim; AddBody hands them
    // to the body on its return.
    body._velocity = FromBt(sim->Rigid()->getLinearVelocity());
    body._angularVelocity = FromBt(sim->Rigid()->getAngularVelocity());
    // The members are copied out because Home needs them after the object has gone. _orphans is a
    // shared scratch list, which Home must therefore leave alone.
    _orphans.assign(sim->members.begin(), sim->members.end());
    for (ColliderSlot* member : _orphans)
    {
        // Without this, Home would compare with and detach from an object that is no longer in the
        // simulation.
        member->owner = nullptr;
    }
    sim->members.clear();
    // Cleared before the members are homed, so that Resolve skips this body and finds the next one
    // up, a compound, or none.
    body._sim = nullptr;
    body._away = sim;
    Append(_awayBodies, TakeSim(*sim));
    for (ColliderSlot* member : _orphans)
    {
        Home(*member);
    }
}

void BulletWorld::ForgetBody(Rigidbody& body)
{
    RemoveBody(body);
    if (body._away != nullptr)
    {
        SwapRemove(_awayBodies, *body._away);
        body._away = nullptr;
    }
}

void BulletWorld::AddCompound(CompoundCollider& compound)
{
    if (compound._sim != nullptr)
    {
        return;
    }
    // Compounds have no away list: each stay gets a new object, and RemoveCompound destroys it.
    SimObject& sim = NewSim(SimKind::Compound);
    sim.compound = &compound;
    sim.object = std::make_unique<btCollisionObject>();
    sim.object->setUserPointer(&sim);
    compound._sim = &sim;
    RehomeSubtree(compound.GetTransform());
}

void BulletWorld::RemoveCompound(CompoundCollider& compound)
{
    SimObject* sim = compound._sim;
    if (sim == nullptr)
    {
        return;
    }
    _orphans.assign(sim->members.begin(), sim->members.end());
    for (ColliderSlot* member : _orphans)
    {
        member->owner = nullptr;
    }
    sim->members.clear();
    // As with a body, this comes before the homing below, or Resolve would send the members
    // straight back.
    compound._sim = nullptr;
    DestroySim(*sim);
    for (ColliderSlot* member : _orphans)
    {
        Home(*member);
    }
}

void BulletWorld::ColliderChanged(Collider& collider)
{
    if (collider._slot == nullptr)
    {
        return;
    }
    // Home comes first because a changed trigger flag can mean another owner. If the owner stays
    // the same Home returns early without queueing anything, so the new shape or material needs
    // the MarkDirty that follows.
    Home(*collider._slot);
    if (collider._slot->owner != nullptr)
    {
        MarkDirty(*collider._slot->owner);
    }
}

void BulletWorld::BodyChanged(Rigidbody& body)
{
    SimObject* sim = body._sim;
    if (sim == nullptr)
    {
        return;
    }
    const bool wasKinematic = sim->Rigid()->isKinematicObject();
    // A switch between kinematic and dynamic goes through the queue, as does a body already
    // waiting there. Any other change is applied at once.
    if (sim->dirty || wasKinematic != body._kinematic)
    {
        MarkDirty(*sim);
        return;
    }
    ConfigureBody(*sim);
}

BulletWorld::Target BulletWorld::Resolve(const Collider& collider) const
{
    const bool trigger = collider.IsTrigger();
    // Bodies are searched all the way to the root before any compound is considered, so a body far
    // above wins over a compound close by. With collider C under compound K under body B, C
    // belongs to B; once B is disabled it goes to K, and without K it is static. The search starts
    // at the collider's own object.
    for (const Transform* at = &collider.GetTransform(); at != nullptr; at = at->Parent())
    {
        const SceneObject& object = at->GetObject();
        for (size_t i = 0; i < object.ComponentCount(); ++i)
        {
            auto* body = dynamic_cast<Rigidbody*>(&object.ComponentAt(i));
            if (body != nullptr && body->_sim != nullptr)
            {
                return {trigger ? SimKind::Trigger : SimKind::Body, body, nullptr};
            }
        }
    }
    // Triggers stop here: they never merge into a compound, and a body found above is only one to
    // follow.
    if (trigger)
    {
        return {SimKind::Trigger, nullptr, nullptr};
    }
    for (const Transform* at = &collider.GetTransform(); at != nullptr; at = at->Parent())
    {
        const SceneObject& object = at->GetObject();
        for (size_t i = 0; i < object.ComponentCount(); ++i)
        {
            auto* compound = dynamic_cast<CompoundCollider*>(&object.ComponentAt(i));
            if (compound != nullptr && compound->_sim != nullptr)
            {
                return {SimKind::Compound, nullptr, compound};
            }
        }
    }
    return {SimKind::Static, nullptr, nullptr};
}

void BulletWorld::Home(ColliderSlot& slot)
{
    const Target target = Resolve(*slot.collider);
    SimObject* current = slot.owner;
    slot.parent = slot.collider->GetTransform().Parent();
    if (current != nullptr && current->kind == target.kind)
    {
        // Static and trigger objects hold a single collider each, so the same kind already means
        // the same object.
        const bool same = target.kind == SimKind::Body       ? current->body == target.body
                          : target.kind == SimKind::Compound ? current->compound == target.compound
                                                             : true;
        if (same)
        {
            // A trigger that follows another body keeps its object; only the body pointer changes.
            if (target.kind == SimKind::Trigger && current->body != target.body)
            {
                current->body = target.body;
                MarkDirty(*current);
            }
            return;
        }
    }
    // If the slot had an object of its own, this puts it into slot.spare, where the switch below
    // can pick it up at once. A static collider turned trigger thus reuses its object under the
    // new kind.
    Detach(slot);
    SimObject* owner = nullptr;
    switch (target.kind)
    {
    case SimKind::Body:
        owner = target.body->_sim;
        break;
    case SimKind::Compound:
        owner = target.compound->_sim;
        break;
    case SimKind::Static:
    case SimKind::Trigger:
        if (slot.spare != nullptr)
        {
            owner = &ReviveSim(std::move(slot.spare), target.kind);
            // ReviveSim hands the Bullet object over with its old state, so it is renewed here,
            // and the user pointer that is lost with it is set again below.
            Renew(*owner->object);
        }
        else
        {
            owner = &NewSim(target.kind);
            owner->object = std::make_unique<btCollisionObject>();
        }
        owner->body = target.body;
        owner->object->setUserPointer(owner);
        break;
    }
    owner->members.push_back(&slot);
    slot.owner = owner;
    MarkDirty(*owner);
}

void BulletWorld::Detach(ColliderSlot& slot)
{
    SimObject* owner = slot.owner;
    if (owner == nullptr)
    {
        return;
    }
    slot.owner = nullptr;
    auto& members = owner->members;
    // Erasing keeps the order of the others, unlike SwapRemove; MemberAt depends on which member
    // is first.
    members.erase(std::remove(members.begin(), members.end(), &slot), members.end());
    // An object of this kind has no members left now, so it leaves the simulation and waits in the
    // slot. A body or compound lives on with the rest and needs a new shape.
    if (owner->kind == SimKind::Static || owner->kind == SimKind::Trigger)
    {
        slot.spare = TakeSim(*owner);
        return;
    }
    MarkDirty(*owner);
}

SimObject& BulletWorld::NewSim(SimKind kind)
{
    auto sim = std::make_unique<SimObject>();
    sim->kind = kind;
    EnterSims(std::move(sim));
    // Append puts the new object last, so back() is it. It has no Bullet object yet; the caller
    // makes one.
    return *_sims.back();
}

SimObject& BulletWorld::ReviveSim(std::unique_ptr<SimObject> kept, SimKind kind)
{
    std::unique_ptr<btCollisionObject> object = std::move(kept->object);
    std::unique_ptr<btDefaultMotionState> motion = std::move(kept->motion);
    std::unique_ptr<btCollisionShape> shape;
    if (!kept->compoundShape)
    {
        // A compound shape points into its children, which go with the reset below.
        shape = std::move(kept->shape);
    }
    // Moving the vector out and back keeps its memory, so the first push_back after the return
    // need not allocate.
    std::vector<ColliderSlot*> members = std::move(kept->members);
    members.clear();
    *kept = SimObject{};
    kept->kind = kind;
    // The Bullet object still has its old flags, pose and shape pointer, perhaps to a compound
    // shape just freed. The caller must renew it before any other use.
    kept->object = std::move(object);
    kept->motion = std::move(motion);
    kept->shape = std::move(shape);
    kept->members = std::move(members);
    EnterSims(std::move(kept));
    return *_sims.back();
}

void BulletWorld::EnterSims(std::unique_ptr<SimObject> sim)
{
    if (sim->kind == SimKind::Trigger)
    {
        ++_triggerCount;
    }
    Append(_sims, std::move(sim));
}

void BulletWorld::DestroySim(SimObject& sim)
{
    TakeSim(sim);
}

std::unique_ptr<SimObject> BulletWorld::TakeSim(SimObject& sim)
{
    if (sim.inWorld)
    {
        // Rigid() is null for all kinds but bodies, so it also chooses the matching removal call.
        if (btRigidBody* rigid = sim.Rigid())
        {
            _dynamics->removeRigidBody(rigid);
        }
        else
        {
            _dynamics->removeCollisionObject(sim.object.get());
        }
    }
    if (sim.dirty)
    {
        // The queue holds raw pointers, and one left behind would outlive an object that the
        // caller lets go.
        _dirty.erase(std::remove(_dirty.begin(), _dirty.end(), &sim), _dirty.end());
    }
    if (sim.kind == SimKind::Trigger)
    {
        --_triggerCount;
    }
    sim.inWorld = false;
    sim.dirty = false;
    return SwapRemove(_sims, sim);
}

void BulletWorld::MarkDirty(SimObject& sim)
{
    // The flag keeps an object from being queued twice, however many changes it sees before its
    // rebuild.
    if (!sim.dirty)
    {
        sim.dirty = true;
        _dirty.push_back(&sim);
    }
}

void BulletWorld::RehomeSubtree(Transform& root)
{
    // Depth first, an object's colliders before its children's, walked without building a list.
    const SceneObject& object = root.GetObject();
    // An inactive object ends the walk for its whole subtree, as nothing below it can be active.
    if (!object.ActiveInHierarchy())
    {
        return;
    }
    for (size_t i = 0; i < object.ComponentCount(); ++i)
    {
        auto* collider = dynamic_cast<Collider*>(&object.ComponentAt(i));
        // Colliders not yet added are skipped; AddCollider homes them when they come, so it does
        // not matter whether a body or its colliders are enabled first.
        if (collider != nullptr && collider->_slot != nullptr)
        {
            Home(*collider->_slot);
        }
    }
    for (Transform* child : root.Children())
    {
        RehomeSubtree(*child);
    }
}

int BulletWorld::CompoundMemberCount(const CompoundCollider& compound) const
{
    // Counts colliders, which join and leave at once, whereas CompoundShapeCount counts the
    // children of the built shape: right after AddCompound it is still 0.
    return compound._sim != nullptr ? static_cast<int>(compound._sim->members.size()) : 0;
}

int BulletWorld::CompoundShapeCount(const CompoundCollider& compound) const
{
    return compound._sim != nullptr ? static_cast<int>(compound._sim->children.size()) : 0;
}

// ---- settings ----

void BulletWorld::SetGravity(const Vector3& gravity)
{
    // Setting the same value again must not wake every sleeping body.
    if (gravity == _gravity)
    {
        return;
    }
    _gravity = gravity;
    for (auto& sim : _sims)
    {
        if (sim->IsDynamicBody() && sim->body->_useGravity)
        {
            sim->Rigid()->setGravity(ToBt(gravity));
            // A sleeping body would not notice the new gravity, so it is woken by force.
            sim->Rigid()->activate(true);
        }
    }
}

void BulletWorld::IgnoreLayerCollision(int a, int b, bool ignore)
{
    // Also keeps the shifts below within the 32 bits of a row.
    if (a < 0 || a > 31 || b < 0 || b > 31)
    {
        return;
    }
    if (ignore)
    {
        // Both rows change, so the matrix stays symmetric: ignoring 3 and 5 clears bit 5 of row 3
        // and bit 3 of row 5.
        _collidesWith[a] &= ~(1u << b);
        _collidesWith[b] &= ~(1u << a);
    }
    else
    {
        _collidesWith[a] |= 1u << b;
        _collidesWith[b] |= 1u << a;
    }
}

bool BulletWorld::AnyLayersCollide(uint32_t bitsA, uint32_t bitsB) const
{
    // Walks the set bits of A and stops when none are left. With bitsA = 0b101 rows 0 and 2 are
    // tested against bitsB; an empty set on either side gives false. Since an object's bits are
    // the union of its members' layers, true means that some of the layers collide, not that all
    // do.
    for (int layer = 0; layer < 32 && bitsA != 0; ++layer, bitsA >>= 1)
    {
        if ((bitsA & 1u) != 0 && (_collidesWith[layer] & bitsB) != 0)
        {
            return true;
        }
    }
    return false;
}

bool BulletWorld::PairAllowed(const SimObject& a, const SimObject& b) const
{
    if (a.members.empty() || b.members.empty())
    {
        return false;
    }
    // The null test matters: two objects without a body both have null here and would otherwise
    // count as the same body.
    if (a.body != nullptr && a.body == b.body)
    {
        return false; // a body never touches its own colliders or triggers
    }
    if (!AnyLayersCollide(a.layerBits, b.layerBits))
    {
        return false;
    }
    if (a.kind == SimKind::Trigger || b.kind == SimKind::Trigger)
    {
        // One side has to be able to move, and a kinematic body is enough: it sets off a static
        // trigger, while a static trigger and a static collider never pair.
        return a.HasBody() || b.HasBody();
    }
    // Solid contact needs a dynamic body on one side, so kinematic bodies pass through statics and
    // each other.
    return a.IsDynamicBody() || b.IsDynamicBody();
}

} // namespace engine::detail
