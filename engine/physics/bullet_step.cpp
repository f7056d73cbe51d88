// One fixed step: push transform writes, apply the accumulated forces, simulate in substeps while
// recording the touching points, write the poses back, test the trigger volumes, and hand what was
// seen to the contact tracker.
#include "engine/physics/bullet_world.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::detail {
namespace {

/// Surfaces closer than this count as touching (the usual contact offset).
constexpr float kTouchDistance = 0.01f;

Vector3 VelocityBefore(const SimObject& sim)
{
    return sim.kind == SimKind::Body ? FromBt(sim.velocityBefore) : Vector3(0.0f);
}

// An object without a Rigidbody counts as not awake, so a pair of a static object and a sleeping
// body is reported as asleep.
bool BodyAwake(const SimObject& sim)
{
    return sim.body != nullptr && sim.body->IsInSimulation() && !sim.body->IsSleeping();
}

btTransform Interpolate(const btTransform& from, const btTransform& to, float t)
{
    return btTransform(from.getRotation().slerp(to.getRotation(), t),
                       from.getOrigin().lerp(to.getOrigin(), t));
}

/// Which colliders of the other object a trigger overlaps (exact shapes, not bounds).
struct TriggerProbe final : btCollisionWorld::ContactResultCallback
{
    // Owned by the caller, who must set it before the test and clear it between tests, since the
    // probe only appends.
    std::vector<int>* touched = nullptr;

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int index0,
                             const btCollisionObjectWrapper*, int, int index1) override
    {
        // Strictly negative: surfaces that merely touch at distance 0 are no overlap, unlike solid
        // contacts, which count up to kTouchDistance.
        if (point.getDistance() < 0.0f)
        {
            // A trigger's shape is never a compound, so the other side's child index is the larger.
            const int child = std::max(index0, index1);
            // Bullet reports several points for one pair of shapes; each child is noted once.
            if (std::find(touched->begin(), touched->end(), child) == touched->end())
            {
                touched->push_back(child);
            }
        }
        return 0.0f;
    }
};

} // namespace

// The order matters. Game writes go in before the simulation, poses come out after it, and
// triggers are moved only then, so they are tested where the step ended. RunSubsteps opens the
// tracker's step and EndStep closes it, so overlaps must be added in between.
void BulletWorld::Step(float fixedDeltaSeconds)
{
    SyncStructure();
    SyncPoses();
    // SyncPoses may have marked objects dirty or moved colliders to another home; this second pass
    // settles that before anything is simulated.
    SyncStructure();
    ApplyPendingMotion();
    RunSubsteps(fixedDeltaSeconds);
    WriteBack();
    SyncTriggerPoses();
    // Bounds as of the step's end, for the trigger tests and the queries until the next step.
    _dynamics->updateAabbs();
    if (_triggerCount > 0)
    {
        _dynamics->computeOverlappingPairs();
        ProbeTriggers();
    }
    _tracker.EndStep();
}

// Finds transforms written since the last look by comparing change stamps, then picks the cheapest
// answer: nothing, a teleport of the whole object, or a rebuild. Colliders that may belong
// elsewhere are collected and homed at the end.
void BulletWorld::SyncPoses()
{
    for (auto& owned : _sims)
    {
        SimObject& sim = *owned;
        if (!sim.inWorld || sim.dirty)
        {
            continue;
        }
        const Transform& frame = FrameTransform(sim);
        const uint64_t stamp = frame.ChangeStamp();
        const bool frameMoved = stamp != sim.frameStamp;
        // A floor of hundreds of bricks that nothing touched needs no look at each brick.
        const uint64_t subtree = frame.SubtreeStamp();
        if (!frameMoved && subtree == sim.subtreeStamp)
        {
            continue;
        }
        sim.subtreeStamp = subtree;
        bool rebuild = false;
        for (ColliderSlot* member : sim.members)
        {
            const Transform& transform = member->collider->GetTransform();
            // A new parent can mean a new owner, so Home decides and the tests against the present
            // owner are skipped.
            if (transform.Parent() != member->parent)
            {
                _rehome.push_back(member);
                continue;
            }
            const bool onFrame = &transform == &frame;
            // relativeStamp is the member's stamp less the frame's, which stays the same when a
            // move of the frame raises both alike. With the frame at 10 and the member at 14 it is
            // 4; a frame move gives 11 and 15, still 4, while a move of the member alone gives 16
            // - 11 = 5.
            const bool memberMoved = !onFrame && transform.ChangeStamp() - stamp != member->relativeStamp;
            if (memberMoved || (frameMoved && sim.kind != SimKind::Body))
            {
                // Moved within the hierarchy: it may belong to another body or compound now.
                _rehome.push_back(member);
            }
            // A changed scale cannot be expressed by a teleport, which sets only position and
            // rotation, so it forces a rebuild even when just the frame moved.
            if ((memberMoved || frameMoved) && transform.LossyScale() != member->scale)
            {
                rebuild = true;
            }
            rebuild = rebuild || memberMoved;
        }
        if (rebuild)
        {
            MarkDirty(sim);
        }
        else if (frameMoved)
        {
            Teleport(sim);
        }
    }
    // Homing waits until the walk is over, so it cannot change the object and member lists under
    // the loops above.
    for (ColliderSlot* slot : _rehome)
    {
        Home(*slot);
    }
    _rehome.clear();
}

// Puts the object at its transform's pose at once, without touching a body's velocity. World and
// interpolation poses are set together: for a kinematic body Bullet derives velocity from the gap
// between them, and a teleport should not read as a fast move.
void BulletWorld::Teleport(SimObject& sim)
{
    const btTransform frame = ObjectPose(sim);
    btCollisionObject& object = *sim.object;
    object.setWorldTransform(frame);
    object.setInterpolationWorldTransform(frame);
    if (btRigidBody* rigid = sim.Rigid())
    {
        // Bullet reads a kinematic body's pose from its motion state, so the old one there would
        // undo the teleport in the next substep.
        sim.motion->setWorldTransform(frame);
        rigid->activate(true);
    }
    _dynamics->updateSingleAabb(&object);
    // Marks this pose as pushed; without it the next SyncPoses would see the same change and
    // teleport again.
    sim.frameStamp = FrameTransform(sim).ChangeStamp();
}

// Hands the requests gathered on each Rigidbody to Bullet, once per step and before the first
// substep. A body outside the world is passed over with its requests intact.
void BulletWorld::ApplyPendingMotion()
{
    for (auto& owned : _sims)
    {
        SimObject& sim = *owned;
        btRigidBody* rigid = sim.Rigid();
        if (rigid == nullptr || !sim.inWorld)
        {
            continue;
        }
        Rigidbody& body = *sim.body;
        if (body._hasPendingMove || body._hasPendingTurn)
        {
            // Starts from the current pose, so a move without a turn keeps the rotation and a turn
            // without a move keeps the position.
            btTransform target = rigid->getWorldTransform();
            if (body._hasPendingMove)
            {
                target.setOrigin(ToBt(body._movePosition));
            }
            if (body._hasPendingTurn)
            {
                target.setRotation(ToBt(body._moveRotation));
            }
            body._hasPendingMove = false;
            body._hasPendingTurn = false;
            // A kinematic move is only recorded here and spread over the substeps by RunSubsteps,
            // which gives the body a velocity to push others with. A dynamic body jumps to the
            // target at once.
            if (body._kinematic)
            {
                sim.kinematicMove = true;
                sim.moveFrom = rigid->getWorldTransform();
                sim.moveTo = target;
            }
            else
            {
                rigid->setWorldTransform(target);
                rigid->setInterpolationWorldTransform(target);
                sim.motion->setWorldTransform(target);
                rigid->activate(true);
                _dynamics->updateSingleAabb(rigid);
            }
        }
        if (!body._kinematic)
        {
            // The pending values are added as they are, with no mass or time factor, so they must
            // already be changes of velocity. The angular factor removes spin about locked axes.
            rigid->setLinearVelocity(rigid->getLinearVelocity() + ToBt(body._pendingLinear));
            rigid->setAngularVelocity(rigid->getAngularVelocity() +
                                      ToBt(body._pendingAngular) * rigid->getAngularFactor());
        }
        // Cleared for kinematic bodies too, so that what was gathered meanwhile does not burst out
        // when the body turns dynamic.
        body._pendingLinear = Vector3(0.0f);
        body._pendingAngular = Vector3(0.0f);
    }
}

// Splits the step into equal parts, for example 0.02 s in 4 substeps of 0.005 s. SubstepCount has
// to return at least 1, as it is the divisor.
void BulletWorld::RunSubsteps(float fixedDeltaSeconds)
{
    const int count = PhysicsService::SubstepCount(fixedDeltaSeconds);
    const float substep = fixedDeltaSeconds / static_cast<float>(count);
    _tracker.BeginStep();
    for (auto& sim : _sims)
    {
        // Reset once per step, not per substep: a body that was active in any substep needs its
        // pose written back, even if it fell asleep in the last one.
        sim->moved = false;
    }
    for (int k = 0; k < count; ++k)
    {
        for (auto& owned : _sims)
        {
            SimObject& sim = *owned;
            btRigidBody* rigid = sim.Rigid();
            if (rigid == nullptr || !sim.inWorld)
            {
                continue;
            }
            if (sim.kinematicMove)
            {
                // With 4 substeps the fractions are 0.25, 0.5, 0.75 and 1, so the last substep
                // ends on moveTo.
                sim.motion->setWorldTransform(Interpolate(
                    sim.moveFrom, sim.moveTo, static_cast<float>(k + 1) / static_cast<float>(count)));
            }
            // Taken before the solver changes it, so that contacts found after this substep can be
            // reported with the speed at impact.
            sim.velocityBefore = rigid->getLinearVelocity();
        }

        // With zero as the maximum of substeps Bullet does not accumulate time but advances by
        // exactly the given length.
        _dynamics->stepSimulation(substep, 0, substep);

        for (auto& owned : _sims)
        {
            SimObject& sim = *owned;
            btRigidBody* rigid = sim.Rigid();
            if (rigid == nullptr || !sim.inWorld || !rigid->isActive())
            {
                continue;
            }
            sim.moved = true;
            const float limit = sim.body->_maxAngularVelocity;
            const btVector3 spin = rigid->getAngularVelocity();
            // Scales the spin down to the limit and keeps its axis: a limit of 7 and a spin of 14
            // give a factor of 0.5. A limit of zero stops the spin.
            if (!rigid->isKinematicObject() && spin.length2() > limit * limit)
            {
                rigid->setAngularVelocity(spin * (std::max(0.0f, limit) / spin.length()));
            }
        }
        // Scanned after each substep, since a touch that begins and ends within the step would be
        // gone from the manifolds by its end.
        ScanContacts(k);
    }
}

void BulletWorld::ScanContacts(int substep)
{
    // One manifold holds at most MANIFOLD_CACHE_SIZE points, so the fixed arrays cannot overflow
    // and the scan needs no heap memory. points and owners share their index.
    std::array<RawPoint, MANIFOLD_CACHE_SIZE> points;
    std::array<std::pair<ColliderSlot*, ColliderSlot*>, MANIFOLD_CACHE_SIZE> owners;
    std::array<RawPoint, MANIFOLD_CACHE_SIZE> group;
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        const SimObject* sim0 = SimOf(manifold->getBody0());
        const SimObject* sim1 = SimOf(manifold->getBody1());
        if (manifold->getNumContacts() == 0 || sim0 == nullptr || sim1 == nullptr)
        {
            continue;
        }
        // Bullet keeps one manifold per pair of shapes; a merged box stands for several colliders,
        // so each point is told about the collider it lies on.
        size_t count = 0;
        for (int j = 0; j < manifold->getNumContacts(); ++j)
        {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // Bullet keeps points of shapes that are near but still apart; those beyond the touch
            // distance are left out.
            if (point.getDistance() > kTouchDistance)
            {
                continue;
            }
            owners[count] = {sim0->MemberNear(point.m_index0, point.getPositionWorldOnA()),
                             sim1->MemberNear(point.m_index1, point.getPositionWorldOnB())};
            points[count++] = {FromBt(point.getPositionWorldOnA()), FromBt(point.getPositionWorldOnB()),
                               // Bullet's normal points from body 1 toward body 0.
                               FromBt(point.m_normalWorldOnB), point.getDistance(),
                               point.getAppliedImpulse()};
        }
        RawManifold raw;
        raw.substep = substep;
        raw.velocityA = VelocityBefore(*sim0);
        raw.velocityB = VelocityBefore(*sim1);
        raw.asleep = !manifold->getBody0()->isActive() && !manifold->getBody1()->isActive();
        // Splits the manifold into one group per pair of colliders. Owners AB, AC, AB give AB with
        // points 0 and 2, then AC with point 1; the third entry is skipped because its pair was
        // seen earlier.
        for (size_t first = 0; first < count; ++first)
        {
            if (owners[first].first == nullptr || owners[first].second == nullptr)
            {
                continue;
            }
            bool seen = false;
            for (size_t earlier = 0; earlier < first && !seen; ++earlier)
            {
                seen = owners[earlier] == owners[first];
            }
            if (seen)
            {
                continue;
            }
            raw.a = owners[first].first;
            raw.b = owners[first].second;
            // The members of one object may sit on different layers, so the pair of colliders is
            // tested, not just the pair of objects.
            if (!LayersCollide(raw.a->collider->GetObject().Layer(), raw.b->collider->GetObject().Layer()))
            {
                continue;
            }
            size_t grouped = 0;
            for (size_t k = first; k < count; ++k)
            {
                if (owners[k] == owners[first])
                {
                    group[grouped++] = points[k];
                }
            }
            // The span points into a local buffer that the next group overwrites; it is valid only
            // during this call.
            _tracker.AddManifold(raw, std::span<const RawPoint>(group.data(), grouped));
        }
    }
}

void BulletWorld::WriteBack()
{
    for (auto& owned : _sims)
    {
        SimObject& sim = *owned;
        btRigidBody* rigid = sim.Rigid();
        // Bodies that stayed inactive are left alone, so their transforms get no new stamp. A
        // kinematic move is written back even if the body never counted as active.
        if (rigid == nullptr || !sim.inWorld || !(sim.moved || sim.kinematicMove))
        {
            continue;
        }
        sim.kinematicMove = false;
        const btTransform& pose = rigid->getWorldTransform();
        Transform& transform = sim.body->GetTransform();
        transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Takes over the stamp of our own write; otherwise the next SyncPoses would mistake it for
        // a move by game code and teleport the body.
        sim.frameStamp = transform.ChangeStamp();
        // No game code ran since the members were looked at: this write is the only change.
        sim.subtreeStamp = transform.SubtreeStamp();
    }
}

// A trigger below a moving body was carried along when WriteBack set the body's transform. Moving
// it now keeps its overlaps from lagging one step behind.
void BulletWorld::SyncTriggerPoses()
{
    for (auto& owned : _sims)
    {
        SimObject& sim = *owned;
        if (sim.kind == SimKind::Trigger && sim.inWorld && !sim.dirty &&
            FrameTransform(sim).ChangeStamp() != sim.frameStamp)
        {
            Teleport(sim);
        }
    }
}

// Takes the pairs whose bounds overlap from the broadphase and confirms each with an exact shape
// test before the tracker hears of it. Compounds go to ProbeCompoundMembers instead.
void BulletWorld::ProbeTriggers()
{
    TriggerProbe probe;
    probe.touched = &_touched;
    btBroadphasePairArray& pairs = _broadphase->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
    {
        auto* object0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* object1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        SimObject* sim0 = SimOf(object0);
        SimObject* sim1 = SimOf(object1);
        if (sim0 == nullptr || sim1 == nullptr ||
            (sim0->kind != SimKind::Trigger && sim1->kind != SimKind::Trigger) || !PairAllowed(*sim0, *sim1))
        {
            continue;
        }
        // If both are triggers, the first plays the trigger and the second the other object, so
        // the pair is handled once.
        SimObject& trigger = sim0->kind == SimKind::Trigger ? *sim0 : *sim1;
        SimObject& other = &trigger == sim0 ? *sim1 : *sim0;
        ColliderSlot& triggerSlot = *trigger.members.front();
        const int triggerLayer = triggerSlot.collider->GetObject().Layer();
        const bool asleep = !BodyAwake(trigger) && !BodyAwake(other);

        if (other.kind == SimKind::Compound)
        {
            ProbeCompoundMembers(trigger, other, asleep);
            continue;
        }
        _touched.clear();
        _dynamics->contactPairTest(trigger.object.get(), other.object.get(), probe);
        for (int child : _touched)
        {
            ColliderSlot* member = other.MemberAt(child);
            if (member != nullptr && LayersCollide(triggerLayer, member->collider->GetObject().Layer()))
            {
                _tracker.AddOverlap(triggerSlot, *member, asleep);
            }
        }
    }
}

// A static compound is tested member by member, each as if it stood alone: a merged box stands for
// several colliders, and Bullet skips the children of a sleeping compound when it tests against a
// sleeping trigger.
void BulletWorld::ProbeCompoundMembers(SimObject& trigger, SimObject& other, bool asleep)
{
    if (!other.compoundShape && !other.soleChild)
    {
        return;
    }
    ColliderSlot& triggerSlot = *trigger.members.front();
    const int triggerLayer = triggerSlot.collider->GetObject().Layer();
    // An object with a sole child has that child's pose baked into its own, so the inverse takes
    // it out again. Without rotation, an object at x = 12 with its child at x = 2 has its frame at
    // x = 10.
    const btTransform frame = other.soleChild ? other.object->getWorldTransform() * other.childPose.inverse()
                                              : other.object->getWorldTransform();
    const auto childPose = [&other](size_t c) {
        return other.soleChild
                   ? other.childPose
                   : static_cast<const btCompoundShape&>(*other.shape).getChildTransform(static_cast<int>(c));
    };
    btVector3 triggerLow;
    btVector3 triggerHigh;
    trigger.object->getCollisionShape()->getAabb(trigger.object->getWorldTransform(), triggerLow,
                                                 triggerHigh);
    TriggerProbe probe;
    probe.touched = &_memberTouched;
    for (size_t c = 0; c < other.children.size(); ++c)
    {
        const ShapeChild& child = other.children[c];
        // first and count select a run in the arrays kept per member: first 4 and count 3 cover
        // entries 4, 5 and 6.
        for (uint32_t i = child.first; i < child.first + child.count; ++i)
        {
            ColliderSlot* member = other.childMembers[i];
            const MemberGrid::Bounds& bounds = other.childMemberBounds[i];
            const bool merged = child.count > 1;
            const btCollisionShape& memberShape = merged            ? *other.memberShapes[i]
                                                  : other.soleChild ? *other.shape
                                                                    : *other.childShapes[c];
            // A merged member's bounds lie in the frame's space, so its box sits at their middle
            // with the frame's rotation: low 2 and high 6 on an axis give a centre of 4.
            const btTransform pose =
                merged ? btTransform(frame.getBasis(), frame * ToBt((bounds.low + bounds.high) * 0.5f))
                       : frame * childPose(c);
            btVector3 low;
            btVector3 high;
            memberShape.getAabb(pose, low, high);
            // The cheap tests come first, so that the exact one runs only for members near the
            // trigger and on a colliding layer.
            if (!TestAabbAgainstAabb2(low, high, triggerLow, triggerHigh) ||
                !LayersCollide(triggerLayer, member->collider->GetObject().Layer()))
            {
                continue;
            }
            // The probe object is only read during the test.
            _memberProbe.setCollisionShape(const_cast<btCollisionShape*>(&memberShape));
            _memberProbe.setWorldTransform(pose);
            _memberTouched.clear();
            _dynamics->contactPairTest(trigger.object.get(), &_memberProbe, probe);
            // The member is already known here, so the child indices do not matter, only whether
            // there was an overlap.
            if (!_memberTouched.empty())
            {
                _tracker.AddOverlap(triggerSlot, *member, asleep);
            }
        }
    }
}

} // namespace engine::detail
