// Inside of the physics layer (includes Bullet; only engine/physics sources include it). One
// SimObject is one Bullet collision object: a rigid body with all its colliders, a static compound
// with its merged colliders, or one static solid or trigger collider. Colliders, bodies and
// compounds join and leave at once (OnEnable / OnDisable); the Bullet objects they imply are
// rebuilt lazily, before the next step or query.
#pragma once

#include "engine/math/math_types.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/member_grid.h"
#include "engine/physics/physics_types.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class CompoundCollider;
class Rigidbody;
class Transform;
} // namespace engine

namespace engine::detail {

struct SimObject;
struct ColliderSlot;

enum class SimKind
{
    Body,
    Compound,
    Static,
    Trigger,
};

/// A child of a compound shape: one collider, or several flush boxes merged into one.
struct ShapeChild
{
    uint32_t first = 0;
    uint32_t count = 0;
};

struct SimObject
{
    SimKind kind = SimKind::Static;
    Rigidbody* body = nullptr;
    CompoundCollider* compound = nullptr;
    std::vector<ColliderSlot*> members;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    /// The shape is a btCompoundShape; its child i covers the members listed by children[i].
    bool compoundShape = false;
    /// A compound whose colliders made one shape is that shape, placed at childPose in the frame:
    /// Bullet's compound would cost a pass of its own for every pair it touches. children[0] then
    /// covers the members.
    bool soleChild = false;
    btTransform childPose = btTransform::getIdentity();
    std::vector<ShapeChild> children;
    /// Members grouped by child, with their boxes in the object's frame (for merged children).
    std::vector<ColliderSlot*> childMembers;
    std::vector<MemberGrid::Bounds> childMemberBounds;
    /// For each merged child, where its members lie (empty for a single collider).
    std::vector<MemberGrid> childGrids;
    /// One shape per member of a merged child, for the exact trigger tests.
    std::vector<std::unique_ptr<btCollisionShape>> memberShapes;
    bool dirty = false;
    /// Awake during some substep of the current step (its pose needs writing back).
    bool moved = false;
    bool inWorld = false;
    /// Change stamp of the frame transform when last synced.
    uint64_t frameStamp = 0;
    /// Subtree stamp of the frame transform when its members were last looked at.
    uint64_t subtreeStamp = ~uint64_t{0};
    /// Union of the members' layers, for the broadphase.
    uint32_t layerBits = 0;
    /// Velocities at the start of the current substep (bodies).
    btVector3 velocityBefore{0, 0, 0};
    bool kinematicMove = false;
    btTransform moveFrom = btTransform::getIdentity();
    btTransform moveTo = btTransform::getIdentity();
    /// Place in the world's list of objects in the simulation, or of bodies away.
    size_t index = 0;

    btRigidBody* Rigid() const
    {
        return kind == SimKind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr;
    }
    /// The first member a contact point or ray hit refers to (child index of a compound shape).
    ColliderSlot* MemberAt(int childIndex) const;
    /// The member of that child nearest to a world point: a merged box stands for several.
    ColliderSlot* MemberNear(int childIndex, const btVector3& worldPoint) const;
    bool IsDynamicBody() const;
    /// Moves: a body, or a trigger that follows one.
    bool HasBody() const;
};

struct ColliderSlot
{
    Collider* collider = nullptr;
    /// Unique per stay in the simulation; orders report pairs deterministically.
    uint64_t serial = 0;
    SimObject* owner = nullptr;
    /// The collider's own object for when it stands alone (static or a trigger), kept while the
    /// collider belongs to a body or is away so that coming back allocates nothing.
    std::unique_ptr<SimObject> spare;
    /// The parent and the transform stamp relative to the owner's frame, when last synced.
    const Transform* parent = nullptr;
    uint64_t relativeStamp = 0;
    Vector3 scale{1.0f};
    /// Place in the world's list of slots in the simulation, or of slots away.
    size_t index = 0;
};

/// Gives a Bullet object the state of a newly made one in the memory it has, so that reusing it
/// allocates nothing and behaves exactly as a new object would.
template <class T, class... Args> T& Renew(T& object, Args&&... args)
{
    object.~T();
    return *::new (static_cast<void*>(&object)) T(std::forward<Args>(args)...);
}

btVector3 ToBt(const Vector3& v);
Vector3 FromBt(const btVector3& v);
btQuaternion ToBt(const Quaternion& q);
Quaternion FromBt(const btQuaternion& q);

class BulletWorld
{
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // ---- membership (called from the components' OnEnable / OnDisable) ----
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCompound(CompoundCollider& compound);
    void RemoveCompound(CompoundCollider& compound);
    /// A collider or body is destroyed: what it kept while away goes too.
    void ForgetCollider(Collider& collider);
    void ForgetBody(Rigidbody& body);
    /// A collider's shape, trigger flag or material changed.
    void ColliderChanged(Collider& collider);
    /// A body's mass, flags or damping changed.
    void BodyChanged(Rigidbody& body);

    // ---- settings ----
    const Vector3& Gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity);
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (_collidesWith[a] >> b & 1u) != 0; }
    bool AnyLayersCollide(uint32_t bitsA, uint32_t bitsB) const;

    // ---- the step ----
    /// Everything up to the reports: sync, forces, substeps, write-back, overlap tests.
    void Step(float fixedDeltaSeconds);
    void DispatchReports() { _tracker.Dispatch(); }

    // ---- queries ----
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    int OverlapSphere(const Vector3& centre, float radius, std::span<Collider*> results, LayerMask mask,
                      QueryTriggerInteraction triggers);

    // ---- used by the components and the reports ----
    /// Pair rules: may these two objects touch or overlap at all?
    bool PairAllowed(const SimObject& a, const SimObject& b) const;
    static SimObject* SimOf(const btCollisionObject* object);
    btDiscreteDynamicsWorld& Dynamics() { return *_dynamics; }
    int CompoundMemberCount(const CompoundCollider& compound) const;
    int CompoundShapeCount(const CompoundCollider& compound) const;

private:
    struct Target
    {
        SimKind kind;
        Rigidbody* body;
        CompoundCollider* compound;
    };

    Target Resolve(const Collider& collider) const;
    void Home(ColliderSlot& slot);
    void Detach(ColliderSlot& slot);
    SimObject& NewSim(SimKind kind);
    /// Puts a kept object back into the simulation as if new: its Bullet objects are renewed in
    /// place, its shape is rebuilt into the old one where it can be.
    SimObject& ReviveSim(std::unique_ptr<SimObject> kept, SimKind kind);
    void EnterSims(std::unique_ptr<SimObject> sim);
    /// Out of the world and the list; the caller keeps it or lets it go.
    std::unique_ptr<SimObject> TakeSim(SimObject& sim);
    void DestroySim(SimObject& sim);
    void MarkDirty(SimObject& sim);
    void RehomeSubtree(Transform& root);

    void SyncStructure();
    void Rebuild(SimObject& sim);
    void BuildShape(SimObject& sim);
    void BuildMergedCompound(SimObject& sim, btCompoundShape& shape);
    void ConfigureBody(SimObject& sim);
    btTransform FrameOf(const SimObject& sim) const;
    /// Where the Bullet object stands: its frame, or its sole child's place in it.
    btTransform ObjectPose(const SimObject& sim) const;
    const Transform& FrameTransform(const SimObject& sim) const;
    void SyncPoses();
    void Teleport(SimObject& sim);
    void ApplyPendingMotion();
    void RunSubsteps(float fixedDeltaSeconds);
    void ScanContacts(int substep);
    void WriteBack();
    void SyncTriggerPoses();
    void ProbeTriggers();
    void ProbeCompoundMembers(SimObject& trigger, SimObject& other, bool asleep);

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> _sphereBox;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> _boxSphere;

    std::vector<std::unique_ptr<ColliderSlot>> _slots;
    std::vector<std::unique_ptr<SimObject>> _sims;
    // What colliders and bodies away from the simulation keep for their return.
    std::vector<std::unique_ptr<ColliderSlot>> _awaySlots;
    std::vector<std::unique_ptr<SimObject>> _awayBodies;
    std::vector<SimObject*> _dirty;
    uint64_t _nextSerial = 1;
    int _triggerCount = 0;

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    bool _queriesHitTriggers = true;
    std::array<uint32_t, 32> _collidesWith;

    ContactTracker _tracker;
    // Scratch lists kept between steps so that a steady step allocates nothing.
    std::vector<ColliderSlot*> _rehome;
    std::vector<ColliderSlot*> _orphans;
    std::vector<int> _touched;
    std::vector<int> _memberTouched;
    btAlignedObjectArray<const btDbvtNode*> _queryStack;
    /// Stands in for one member of a merged box in the exact trigger tests.
    btCollisionObject _memberProbe;
};

} // namespace engine::detail
