// Inside of the physics layer: turns what the substeps of one fixed step saw (touching points of
// solid pairs, overlapping trigger pairs) into begin / stay / end and enter / stay / exit reports,
// and delivers them after the step to the behaviours of both objects, triggers first. A pair
// that touched in any substep counts as touching in that step. A collider that leaves the
// simulation drops its pairs without an end report; a side whose collider leaves during the
// delivery hears nothing more, while the other side still gets every report of that step. Buffers keep their
// capacity from step to step, so steady contact costs no allocation.
#pragma once

#include "engine/math/math_types.h"
#include "engine/physics/collision.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class Behaviour;
class SceneObject;
} // namespace engine

namespace engine::detail {

struct ColliderSlot;

/// One touching point of a manifold, as Bullet gives it (A and B are the manifold's two sides).
struct RawPoint
{
    Vector3 pointOnA{0.0f};
    Vector3 pointOnB{0.0f};
    /// From B toward A.
    Vector3 normalTowardA{0.0f};
    float separation = 0.0f;
    /// Normal impulse of the substep, N*s.
    float impulse = 0.0f;
};

/// The touching points of one pair of colliders in one substep.
struct RawManifold
{
    ColliderSlot* a = nullptr;
    ColliderSlot* b = nullptr;
    int substep = 0;
    /// Body velocities before the substep (zero for static colliders).
    Vector3 velocityA{0.0f};
    Vector3 velocityB{0.0f};
    /// Neither body was awake: the pair goes on touching without stay reports.
    bool asleep = false;
};

class ContactTracker
{
public:
    void BeginStep();
    void AddManifold(const RawManifold& manifold, std::span<const RawPoint> points);
    void AddOverlap(ColliderSlot& a, ColliderSlot& b, bool asleep);
    /// Compares this step with the last one and queues the reports.
    void EndStep();
    /// Delivers the queued reports, triggers first, checking both colliders before every call.
    void Dispatch();
    /// The collider left the simulation: its pairs vanish without reports.
    void Forget(const ColliderSlot& slot);

private:
    struct PointRecord
    {
        Vector3 onLow;
        Vector3 onHigh;
        Vector3 normalTowardLow;
        float separation;
    };
    struct ContactPair
    {
        uint64_t lowSerial = 0;
        uint64_t highSerial = 0;
        ColliderSlot* low = nullptr;
        ColliderSlot* high = nullptr;
        /// Kept when a side leaves, so the other side can still be told about it in this step.
        Collider* lowCollider = nullptr;
        Collider* highCollider = nullptr;
        bool asleep = false;
        uint32_t firstPoint = 0;
        uint32_t pointCount = 0;
        Vector3 impulseOnLow{0.0f};
        Vector3 lowVelocity{0.0f};
        Vector3 highVelocity{0.0f};
        int pointsSubstep = -1;
    };
    struct OverlapPair
    {
        uint64_t lowSerial = 0;
        uint64_t highSerial = 0;
        ColliderSlot* low = nullptr;
        ColliderSlot* high = nullptr;
        Collider* lowCollider = nullptr;
        Collider* highCollider = nullptr;
        bool asleep = false;
    };
    enum class Moment
    {
        Begin,
        Stay,
        End,
    };
    struct Report
    {
        Moment moment;
        /// Index into the current pairs (begin, stay) or the ended ones (end).
        uint32_t pair;
    };

    ContactPair& PairFor(ColliderSlot& low, ColliderSlot& high);
    void FinishContacts();
    void AggregateOverlaps();
    void DispatchOverlap(Moment moment, OverlapPair& pair);
    void DispatchContact(Moment moment, ContactPair& pair);
    void DeliverContact(Moment moment, ContactPair& pair, bool toLow);
    template <class Call> static void Deliver(ColliderSlot* const& self, SceneObject& receiver, Call call);
    /// To the collider's own object, then to its rigid body's object when that is another one.
    template <class Call>
    static void DeliverToSide(ColliderSlot* const& self, Collider& selfCollider, Call call);

    std::vector<OverlapPair> _rawOverlaps;
    /// Open-addressing index from a pair's serials to its place in _contacts, for this step.
    std::vector<uint32_t> _pairIndex;

    std::vector<PointRecord> _points;
    std::vector<ContactPair> _contacts;
    std::vector<ContactPair> _previousContacts;
    std::vector<ContactPair> _endedContacts;
    std::vector<OverlapPair> _overlaps;
    std::vector<OverlapPair> _previousOverlaps;
    std::vector<OverlapPair> _endedOverlaps;
    std::vector<Report> _contactReports;
    std::vector<Report> _overlapReports;
    std::vector<ContactPoint> _scratch;
    bool _dispatching = false;
};

} // namespace engine::detail
