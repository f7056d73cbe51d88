// Building the Bullet objects of the simulation: shapes from the colliders, body settings from the
// rigid bodies, and the lazy rebuild of whatever changed since the last step.
#include "engine/physics/bullet_world.h"

#include "engine/physics/box_merge.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/compound_collider.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

namespace engine::detail {
namespace {

// Lower bound for radii and half extents, so a collider scaled down to nothing still gives Bullet
// a shape with some size.
constexpr float kMinimumExtent = 1e-4f;
/// Bodies whose kinetic energy per kilogram stays below 0.005 J fall asleep: 0.1 m/s or 0.1 rad/s.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

/// A shape of class T in target: the old shape renewed when it is of that class, else a new one.
template <class T, class... Args> T& ShapeInto(std::unique_ptr<btCollisionShape>& target, Args... args)
{
    // The class must match exactly: btCapsuleShapeX derives from btCapsuleShape, so a dynamic_cast
    // to the base would take a capsule lying along x for an upright one.
    if (target != nullptr && typeid(*target) == typeid(T))
    {
        return Renew(static_cast<T&>(*target), args...);
    }
    auto made = std::make_unique<T>(args...);
    // The reference is taken before the move, which leaves made null.
    T& shape = *made;
    target = std::move(made);
    return shape;
}

/// Builds a collider's shape into target, reusing the shape there when it can: a resized collider
/// or one coming back allocates nothing.
void BuildInto(std::unique_ptr<btCollisionShape>& target, const ScaledShape& shape)
{
    const float radius = std::max(shape.m_radius, kMinimumExtent);
    switch (shape.m_kind)
    {
    case ColliderShape::Box:
    {
        const Vector3 half = glm::max(shape.m_halfExtents, Vector3(kMinimumExtent));
        // Rounded box edges leave a groove at every seam of a brick floor; square ones do not.
        ShapeInto<btBoxShape>(target, ToBt(half)).setMargin(0.0f);
        return;
    }
    case ColliderShape::Sphere:
        ShapeInto<btSphereShape>(target, radius);
        return;
    case ColliderShape::Capsule:
        // Without a straight part a capsule is just a sphere, and the sphere shape is the simpler
        // one.
        if (shape.m_halfStraight <= 0.0f)
        {
            ShapeInto<btSphereShape>(target, radius);
        }
        else if (shape.m_axis == 0)
        {
            // Bullet wants the full distance between the two cap centres: radius 0.5 and a half
            // length of 0.5 give 1.0 here and a capsule 2 units long.
            ShapeInto<btCapsuleShapeX>(target, radius, 2.0f * shape.m_halfStraight);
        }
        else if (shape.m_axis == 2)
        {
            ShapeInto<btCapsuleShapeZ>(target, radius, 2.0f * shape.m_halfStraight);
        }
        else
        {
            ShapeInto<btCapsuleShape>(target, radius, 2.0f * shape.m_halfStraight);
        }
        return;
    }
    // A kind not handled above still gets a shape, so the target is not left null.
    ShapeInto<btSphereShape>(target, radius);
}

// Starts from an empty pointer, so unlike BuildInto on an existing target this allocates a new
// shape.
std::unique_ptr<btCollisionShape> MakeShape(const ScaledShape& shape)
{
    std::unique_ptr<btCollisionShape> made;
    BuildInto(made, shape);
    return made;
}

btTransform PoseOf(const Transform& transform)
{
    return btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
}

// World pose of the collider's shape, centred on the shape and not on the object's origin. The
// centre offset is rotated here but not scaled, so it has to arrive scaled already.
btTransform MemberPose(const Collider& collider, const ScaledShape& shape)
{
    const Transform& transform = collider.GetTransform();
    const Quaternion rotation = transform.Rotation();
    return btTransform(ToBt(rotation), ToBt(transform.Position() + rotation * shape.m_center));
}

/// Boxes merge only with boxes that contacts cannot tell apart by anything but their place.
struct MergeKey
{
    int layer;
    // Points at the object's own tag to save a copy; the keys live for one build of a compound, so
    // the scene objects must outlive that.
    const std::string* tag;
    float friction;
    float bounciness;
};

// Returns the index of the matching key, adding one if there is none, so equal settings get equal
// group numbers. Friction and bounciness are compared exactly: 0.5 and 0.5001 end up in different
// groups. The search is linear, which suits a few distinct settings per compound.
uint32_t GroupOf(const Collider& collider, std::vector<MergeKey>& keys)
{
    const SceneObject& object = collider.GetObject();
    const PhysicsMaterial& material = collider.Material();
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const MergeKey& key = keys[i];
        if (key.layer == object.Layer() && *key.tag == object.Tag() && key.friction == material.m_friction &&
            key.bounciness == material.m_bounciness)
        {
            return static_cast<uint32_t>(i);
        }
    }
    keys.push_back({object.Layer(), &object.Tag(), material.m_friction, material.m_bounciness});
    return static_cast<uint32_t>(keys.size() - 1);
}

/// The pose keeps the box's axes on the frame's axes (no rotation to speak of).
bool SquareWithFrame(const btTransform& pose)
{
    // w is the cosine of half the angle, so turns up to about 0.16 degrees pass, and fabs accepts
    // q and -q alike. A box turned by 90 degrees has w = 0.707 and is left out, even though its
    // faces line up with the frame.
    return std::fabs(pose.getRotation().getW()) > 1.0f - 1e-6f;
}

/// Damping rate per second: the velocity decays as exp(-drag * t).
float DampingOf(float drag)
{
    // Bullet multiplies the velocity by (1 - damping) to the power of the time step, so this value
    // turns into exp(-drag * t): drag 1 gives 0.632 and leaves 0.368 of the speed after a second.
    // A negative drag would speed the body up and counts as 0.
    return 1.0f - std::exp(-std::max(0.0f, drag));
}

} // namespace

const Transform& BulletWorld::FrameTransform(const SimObject& sim) const
{
    switch (sim.kind)
    {
    case SimKind::Body:
        return sim.body->GetTransform();
    case SimKind::Compound:
        return sim.compound->GetTransform();
    case SimKind::Static:
    case SimKind::Trigger:
        break;
    }
    // Static objects and triggers follow their first collider, so they need at least one member
    // here.
    return sim.members.front()->collider->GetTransform();
}

// Static objects and triggers use their collider's shape directly, so the centre offset has to be
// part of the frame. Bodies and compounds keep the frame at their transform, and offsets go into
// the child poses instead.
btTransform BulletWorld::FrameOf(const SimObject& sim) const
{
    if (sim.kind == SimKind::Static || sim.kind == SimKind::Trigger)
    {
        const Collider& collider = *sim.members.front()->collider;
        return MemberPose(collider, collider.WorldShape());
    }
    return PoseOf(FrameTransform(sim));
}

btTransform BulletWorld::ObjectPose(const SimObject& sim) const
{
    // When a compound shrinks to one child, the child's offset no longer sits inside a compound
    // shape and has to move into the object's own pose.
    return sim.soleChild ? FrameOf(sim) * sim.childPose : FrameOf(sim);
}

// Rebuilds the queued objects, then wakes the dynamic bodies if anything other than a body was
// among them. The waking waits until the queue is empty, so it happens once however many objects
// changed.
void BulletWorld::SyncStructure()
{
    bool staticChanged = false;
    while (!_dirty.empty())
    {
        SimObject* sim = _dirty.back();
        _dirty.pop_back();
        sim->dirty = false;
        Rebuild(*sim);
        // An object that lost its last collider counts as well: a body asleep on a floor that has
        // just gone must start to fall.
        staticChanged = staticChanged || sim->kind != SimKind::Body;
    }
    if (!staticChanged)
    {
        return;
    }
    // Re-adding a static object drops its contacts; sleeping bodies on it must look again.
    for (auto& sim : _sims)
    {
        if (sim->inWorld && sim->IsDynamicBody())
        {
            sim->Rigid()->activate(true);
        }
    }
}

// Takes the object out of the world, builds its shape, pose and settings anew, and puts it back.
// The order matters: Bullet caches contact pairs for the shape an object was added with, so the
// shape may change only while the object is outside.
void BulletWorld::Rebuild(SimObject& sim)
{
    if (sim.inWorld)
    {
        _dynamics->removeCollisionObject(sim.object.get());
        sim.inWorld = false;
    }
    // Without colliders there is nothing to collide with, so the object stays out of the world. A
    // body goes on with an empty shape, because it still has to move.
    if (sim.kind != SimKind::Body && sim.members.empty())
    {
        return;
    }
    BuildShape(sim);
    btCollisionObject& object = *sim.object;
    // Has to follow BuildShape, which sets the soleChild and childPose that ObjectPose reads.
    const btTransform frame = ObjectPose(sim);
    object.setWorldTransform(frame);
    object.setInterpolationWorldTransform(frame);
    if (!sim.members.empty())
    {
        // Bullet holds one friction and one restitution per object, so the first member's material
        // stands for the whole.
        const PhysicsMaterial& material = sim.members.front()->collider->Material();
        object.setFriction(material.m_friction);
        object.setRestitution(material.m_bounciness);
    }
    sim.frameStamp = FrameTransform(sim).ChangeStamp();
    for (ColliderSlot* member : sim.members)
    {
        const Transform& transform = member->collider->GetTransform();
        // The difference stays the same while both stamps advance together: frame 10 and member 14
        // give 4, and so do 11 and 15. Unsigned or not, what is kept is the member's change
        // relative to the frame.
        member->relativeStamp = transform.ChangeStamp() - sim.frameStamp;
        member->scale = transform.LossyScale();
        member->parent = transform.Parent();
    }

    if (btRigidBody* rigid = sim.Rigid())
    {
        // Bullet reads a kinematic body's pose from its motion state, so that has to agree with
        // the pose just set.
        sim.motion->setWorldTransform(frame);
        ConfigureBody(sim);
        // The body is configured first because addRigidBody looks at its flags, among them the one
        // that keeps the world's gravity off it. The filters are given explicitly, as Bullet's
        // defaults would stop kinematic bodies from meeting static objects.
        _dynamics->addRigidBody(rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    else
    {
        int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (sim.kind == SimKind::Trigger)
        {
            // Overlaps are still detected, but the solver pushes nothing apart.
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        object.setCollisionFlags(flags);
        _dynamics->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
        // Static objects are never simulated; teleports update their bounds explicitly.
        object.forceActivationState(ISLAND_SLEEPING);
    }
    sim.inWorld = true;
}

// Chooses the cheapest shape that fits the object: an empty shape, a bare collider shape, or a
// compound. It also leaves compoundShape, soleChild, childPose and the child tables matching that
// choice, since ObjectPose depends on them.
void BulletWorld::BuildShape(SimObject& sim)
{
    sim.layerBits = 0;
    for (const ColliderSlot* member : sim.members)
    {
        // One object can cover colliders on several layers, so their bits are collected.
        sim.layerBits |= LayerMask::Of(member->collider->GetObject().Layer()).m_bits;
    }

    // The object is out of the world here, so its old shape may be rebuilt in place.
    bool compound = false;
    bool sole = false;
    if (sim.members.empty())
    {
        // A body without colliders still needs some shape, because Bullet does not work with a
        // null one.
        ShapeInto<btEmptyShape>(sim.shape);
    }
    else if (sim.kind == SimKind::Static || sim.kind == SimKind::Trigger)
    {
        BuildInto(sim.shape, sim.members.front()->collider->WorldShape());
    }
    else
    {
        const Collider& first = *sim.members.front()->collider;
        const ScaledShape firstShape = first.WorldShape();
        // A body's single collider can be used bare only if it sits on the body's own object with
        // no centre offset; otherwise the offset needs a compound's child pose.
        const bool direct = sim.kind == SimKind::Body && sim.members.size() == 1 &&
                            &first.GetObject() == &sim.body->GetObject() &&
                            firstShape.m_center == Vector3(0.0f);
        if (direct)
        {
            BuildInto(sim.shape, firstShape);
        }
        else
        {
            auto merged = std::make_unique<btCompoundShape>(true, static_cast<int>(sim.members.size()));
            // The old children live until the old compound that points into them is gone.
            std::vector<std::unique_ptr<btCollisionShape>> oldChildren = std::move(sim.childShapes);
            sim.childShapes.clear();
            BuildMergedCompound(sim, *merged);
            // This shortcut is not for bodies: Bullet takes an object's origin as the centre of
            // mass, so a body's origin must stay on its frame.
            sole = sim.kind == SimKind::Compound && merged->getNumChildShapes() == 1;
            if (sole)
            {
                // The pose is copied out before the compound holding it is destroyed. A brick
                // floor that merged into one slab thus becomes a plain box.
                sim.childPose = merged->getChildTransform(0);
                merged.reset();
                sim.shape = std::move(sim.childShapes.front());
                sim.childShapes.clear();
            }
            else
            {
                sim.shape = std::move(merged);
                compound = true;
            }
        }
    }
    // The collision object holds a bare pointer, so it is set again once sim.shape has its final
    // owner and value.
    sim.object->setCollisionShape(sim.shape.get());
    sim.compoundShape = compound;
    sim.soleChild = sole;
    if (!sole)
    {
        sim.childPose = btTransform::getIdentity();
    }
    // The tables describe children, and a bare shape has none. A sole child keeps them, as its one
    // box may still cover several members.
    if (!compound && !sole)
    {
        sim.childShapes.clear();
        sim.children.clear();
        sim.childMembers.clear();
        sim.childMemberBounds.clear();
        sim.childGrids.clear();
        sim.memberShapes.clear();
    }
}

// Fills the compound and the tables that lead from a child shape back to its colliders. Entry i of
// children belongs to child shape i and gives a range in childMembers; childGrids runs parallel to
// children, while childMemberBounds and memberShapes run parallel to childMembers. Everything must
// be appended in step, or a child index would lead to the wrong collider.
void BulletWorld::BuildMergedCompound(SimObject& sim, btCompoundShape& shape)
{
    sim.children.clear();
    sim.childMembers.clear();
    sim.childMemberBounds.clear();
    sim.childGrids.clear();
    sim.memberShapes.clear();
    // FrameOf is used and not ObjectPose, because soleChild and childPose still hold the values of
    // the previous build at this point.
    const btTransform toFrame = FrameOf(sim).inverse();
    std::vector<btTransform> poses;
    std::vector<ScaledShape> shapes;
    std::vector<MergeBox> boxes;
    std::vector<ColliderSlot*> boxMembers;
    std::vector<MergeKey> keys;
    for (ColliderSlot* member : sim.members)
    {
        const ScaledShape scaled = member->collider->WorldShape();
        const btTransform pose = toFrame * MemberPose(*member->collider, scaled);
        // Only a static compound's boxes square with its frame merge; a body's shapes stay as built.
        if (sim.kind == SimKind::Compound && sim.compound->m_mergeFlushBoxes &&
            scaled.m_kind == ColliderShape::Box && SquareWithFrame(pose))
        {
            const Vector3 centre = FromBt(pose.getOrigin());
            const Vector3 half = glm::max(scaled.m_halfExtents, Vector3(kMinimumExtent));
            boxes.push_back({centre - half, centre + half, GroupOf(*member->collider, keys)});
            // Runs parallel to boxes, so the indices coming back from the merge also find the
            // collider slots.
            boxMembers.push_back(member);
            continue;
        }
        sim.children.push_back({static_cast<uint32_t>(sim.childMembers.size()), 1});
        sim.childMembers.push_back(member);
        sim.childMemberBounds.emplace_back();
        sim.childGrids.emplace_back();
        sim.childShapes.push_back(MakeShape(scaled));
        shape.addChildShape(pose, sim.childShapes.back().get());
    }
    const MergeResult merged = MergeFlushBoxes(boxes);
    // The shapes added so far stand for one member each and get a null entry, which keeps this
    // table aligned with childMembers.
    sim.memberShapes.resize(sim.childMembers.size());
    for (const MergedBox& box : merged.boxes)
    {
        // The range starts at the current size, so it is recorded before the members are appended.
        sim.children.push_back({static_cast<uint32_t>(sim.childMembers.size()), box.count});
        for (uint32_t i = box.first; i < box.first + box.count; ++i)
        {
            const MergeBox& member = boxes[merged.order[i]];
            sim.childMembers.push_back(boxMembers[merged.order[i]]);
            sim.childMemberBounds.push_back({member.low, member.high});
            if (box.count > 1)
            {
                // A member of a larger box keeps a shape of its own original size. A box with one
                // member needs none, because the child shape already has that size.
                auto single = std::make_unique<btBoxShape>(ToBt((member.high - member.low) * 0.5f));
                single->setMargin(0.0f);
                sim.memberShapes.push_back(std::move(single));
            }
            else
            {
                sim.memberShapes.push_back(nullptr);
            }
        }
        sim.childGrids.emplace_back();
        if (box.count > 1)
        {
            // Built after the loop above, when the bounds of this box's members are in place; the
            // span covers exactly those.
            sim.childGrids.back() = MemberGrid(std::span<const MemberGrid::Bounds>(
                sim.childMemberBounds.data() + sim.children.back().first, box.count));
        }
        ScaledShape whole;
        whole.m_halfExtents = (box.high - box.low) * 0.5f;
        sim.childShapes.push_back(MakeShape(whole));
        // The merged boxes are already square with the frame, so no rotation is needed. A box from
        // 0 to 4 along x gets half extent 2 and its centre at 2.
        shape.addChildShape(btTransform(btQuaternion::getIdentity(), ToBt((box.low + box.high) * 0.5f)),
                            sim.childShapes.back().get());
    }
}

// Carries the settings of the rigid body component over to Bullet. It reads the collision shape
// for inertia and sweep sizes, so the shape has to be built first.
void BulletWorld::ConfigureBody(SimObject& sim)
{
    const Rigidbody& settings = *sim.body;
    btRigidBody& rigid = *sim.Rigid();
    int flags = rigid.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Read from the old flags before they are overwritten, to notice a switch between kinematic
    // and dynamic further down.
    const bool wasKinematic = (flags & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    const btVector3 zero(0, 0, 0);
    if (settings._kinematic)
    {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0.0f, zero);
        // A sleeping kinematic body would no longer have its pose read from the motion state, so
        // it is kept awake.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        rigid.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet takes a mass of 0 as immovable, so a dynamic body gets a tiny one at least.
        const float mass = std::max(settings._mass, 1e-6f);
        // The inertia of a solid cube with side 1 (mass / 6 about each axis), used when there are
        // no colliders to compute it from.
        btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);
        if (!sim.members.empty())
        {
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        // Comes after setCollisionFlags because setMassProps itself clears the static flag that a
        // mass of 0 had set; the other way round, the old flags would bring it back.
        rigid.setMassProps(mass, inertia);
        // setMassProps stores the inertia in the body's own axes; this brings the world-space
        // tensor up to date with the current rotation.
        rigid.updateInertiaTensor();
        if (!settings._sleepingAllowed)
        {
            rigid.forceActivationState(DISABLE_DEACTIVATION);
        }
        else if (rigid.getActivationState() == DISABLE_DEACTIVATION)
        {
            // Only the state that forbids sleeping is lifted, so a body that is already asleep is
            // not woken by a settings change.
            rigid.forceActivationState(ACTIVE_TAG);
        }
    }
    if (wasKinematic != settings._kinematic)
    {
        // A kinematic body's speed is only the record of its last move; it carries nothing over.
        rigid.setLinearVelocity(zero);
        rigid.setAngularVelocity(zero);
    }
    // Without this flag addRigidBody would replace the gravity set below with the world's, even
    // for bodies that have gravity switched off.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(settings._useGravity && !settings._kinematic ? ToBt(_gravity) : zero);
    rigid.setDamping(DampingOf(settings._drag), DampingOf(settings._angularDrag));
    const FrozenAxes& frozen = settings._frozenRotation;
    // A factor of 0 cancels turning about that world axis; 1 leaves it free.
    rigid.setAngularFactor(
        btVector3(frozen.m_x ? 0.0f : 1.0f, frozen.m_y ? 0.0f : 1.0f, frozen.m_z ? 0.0f : 1.0f));
    rigid.setSleepingThresholds(kSleepLinear, kSleepAngular);

    btVector3 low;
    btVector3 high;
    rigid.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    // The smallest half extent, the size at which the body could slip through something in one
    // step. A box of 1 by 0.2 by 1 gives 0.1, hence a motion threshold of 0.05 and a swept sphere
    // of 0.08.
    const float innerRadius = std::max(kMinimumExtent, std::min({half.x(), half.y(), half.z()}));
    // A threshold of 0 switches Bullet's continuous collision off.
    rigid.setCcdMotionThreshold(settings._continuous ? innerRadius * 0.5f : 0.0f);
    rigid.setCcdSweptSphereRadius(settings._continuous ? innerRadius * 0.8f : 0.0f);
    // A ball rolling over brick seams bumps on the next brick's edge unless only penetrating points
    // count for the solver.
    const bool sphere = rigid.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    // With 0, contact points that are still apart are ignored by the solver; the large value lets
    // them all through.
    rigid.setContactProcessingThreshold(sphere ? 0.0f : BT_LARGE_FLOAT);
}

} // namespace engine::detail
