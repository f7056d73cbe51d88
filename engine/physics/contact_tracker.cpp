/*
 * Turns the raw contacts and overlaps of one physics step into begin, stay and end callbacks on
 * behaviours. The order is BeginStep, then AddManifold and AddOverlap for what the step found,
 * then EndStep, then Dispatch. EndStep sorts the pairs by collider serial and compares them with
 * the previous step's list; the resulting reports hold indices into the pair lists, which Dispatch
 * resolves. Forget may blank a slot at any point in between, even from inside a callback, so
 * delivery checks the slot pointers again before each call.
 */
#include "engine/physics/contact_tracker.h"

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine::detail {
namespace {

// Orders by the lower serial first, then the higher, so (3, 9) comes before (4, 5). Using serials
// rather than addresses keeps the callback order independent of where slots lie in memory.
template <class Pair> bool KeyLess(const Pair& a, const Pair& b)
{
    return a.lowSerial != b.lowSerial ? a.lowSerial < b.lowSerial : a.highSerial < b.highSerial;
}

// Pairs are blanked, not erased: reports refer to them by index, and the untouched serials keep
// the lists sorted for Merge.
template <class Pair> void ForgetIn(std::vector<Pair>& pairs, const ColliderSlot& slot)
{
    for (Pair& pair : pairs)
    {
        if (pair.low == &slot)
        {
            pair.low = nullptr;
        }
        if (pair.high == &slot)
        {
            pair.high = nullptr;
        }
    }
}

/// Walks two sorted pair lists: onBoth(current, previous), onNew(current), onGone(previous).
template <class Pair, class Both, class New, class Gone>
void Merge(std::vector<Pair>& current, std::vector<Pair>& previous, Both onBoth, New onNew, Gone onGone)
{
    // Both lists must be sorted by KeyLess and hold a key once at most. Current (1,2), (1,4)
    // against previous (1,2), (2,3) yields both for (1,2), new for (1,4) and gone for (2,3).
    size_t i = 0;
    size_t j = 0;
    while (i < current.size() || j < previous.size())
    {
        if (j == previous.size() || (i < current.size() && KeyLess(current[i], previous[j])))
        {
            onNew(i++);
        }
        else if (i == current.size() || KeyLess(previous[j], current[i]))
        {
            onGone(j++);
        }
        else
        {
            onBoth(i++, j++);
        }
    }
}

Vector3 BodyVelocity(const Collider& collider)
{
    const Rigidbody* body = collider.AttachedRigidbody();
    return body != nullptr ? body->Velocity() : Vector3(0.0f);
}

constexpr uint32_t kNoPair = 0xffffffffu;

size_t HashOf(uint64_t low, uint64_t high)
{
    uint64_t h = low * 0x9E3779B97F4A7C15ull ^ (high + 0x632BE59BD9B4E019ull + (low << 6) + (low >> 2));
    // The table index is taken from the low bits, so the high bits are folded down into them.
    h ^= h >> 29;
    return static_cast<size_t>(h);
}

} // namespace

void ContactTracker::BeginStep()
{
    // Swapping hands last step's pairs to the comparison and lets both vectors reuse their memory.
    // The points are dropped, so pairs in _previousContacts no longer have valid point ranges.
    std::swap(_previousContacts, _contacts);
    _contacts.clear();
    _points.clear();
    // The table holds positions in the list that was just emptied, so every entry must go. Its
    // size stays.
    std::fill(_pairIndex.begin(), _pairIndex.end(), kNoPair);
    _rawOverlaps.clear();
}

// Finds or creates the step's single record for two slots, through an open-addressed table of
// positions in _contacts. The returned reference lasts only until another pair is added. Sorting
// in EndStep makes the stored positions stale, so pairs may be added only between BeginStep and
// EndStep.
ContactTracker::ContactPair& ContactTracker::PairFor(ColliderSlot& low, ColliderSlot& high)
{
    // The table stays at most half full, which guarantees the probe below an empty entry to stop
    // at. With 256 entries and 128 pairs, 2 * 129 exceeds 256, so it doubles to 512 and all
    // positions are hashed again; sizes from 256 upward by doubling are powers of two, as the mask
    // requires.
    if (_pairIndex.size() < 2 * (_contacts.size() + 1))
    {
        // Grows with the busiest step seen; steady steps reuse it.
        _pairIndex.assign(std::max<size_t>(256, _pairIndex.size() * 2), kNoPair);
        for (uint32_t i = 0; i < _contacts.size(); ++i)
        {
            size_t at = HashOf(_contacts[i].lowSerial, _contacts[i].highSerial) & (_pairIndex.size() - 1);
            while (_pairIndex[at] != kNoPair)
            {
                at = (at + 1) & (_pairIndex.size() - 1);
            }
            _pairIndex[at] = i;
        }
    }
    const size_t mask = _pairIndex.size() - 1;
    for (size_t at = HashOf(low.serial, high.serial) & mask;; at = (at + 1) & mask)
    {
        const uint32_t index = _pairIndex[at];
        if (index == kNoPair)
        {
            _pairIndex[at] = static_cast<uint32_t>(_contacts.size());
            ContactPair& pair = _contacts.emplace_back();
            pair.low = &low;
            pair.high = &high;
            pair.lowCollider = low.collider;
            pair.highCollider = high.collider;
            pair.lowSerial = low.serial;
            pair.highSerial = high.serial;
            // Starts true so that AddManifold can and in each manifold: one awake manifold makes
            // the pair awake.
            pair.asleep = true;
            return pair;
        }
        if (_contacts[index].low == &low && _contacts[index].high == &high)
        {
            return _contacts[index];
        }
    }
}

// Folds one manifold into its pair, turned from the a/b order to the low/high order. If a has
// serial 7 and b has 3, b is low and toLow is -1, so a normal (0, 1, 0) toward a is stored as (0,
// -1, 0) toward b.
void ContactTracker::AddManifold(const RawManifold& manifold, std::span<const RawPoint> points)
{
    const bool aLow = manifold.a->serial < manifold.b->serial;
    ColliderSlot& low = aLow ? *manifold.a : *manifold.b;
    ColliderSlot& high = aLow ? *manifold.b : *manifold.a;
    const float toLow = aLow ? 1.0f : -1.0f;
    const size_t before = _contacts.size();
    ContactPair& pair = PairFor(low, high);
    // A longer list is the sign that PairFor created the pair just now.
    if (_contacts.size() != before)
    {
        // Substeps come in order: the first one that touched gives the approach velocities.
        pair.lowVelocity = aLow ? manifold.velocityA : manifold.velocityB;
        pair.highVelocity = aLow ? manifold.velocityB : manifold.velocityA;
    }
    pair.asleep = pair.asleep && manifold.asleep;
    const bool later = manifold.substep > pair.pointsSubstep;
    // A pair's points must form one unbroken run in _points, described by firstPoint and
    // pointCount. More points of the same substep can join only while that run is still the end of
    // the vector.
    const bool contiguous = pair.firstPoint + pair.pointCount == _points.size();
    if (later)
    {
        // The last substep that touched gives the points.
        pair.pointsSubstep = manifold.substep;
        // The run of the earlier substep stays behind unused until BeginStep clears the vector.
        pair.firstPoint = static_cast<uint32_t>(_points.size());
        pair.pointCount = 0;
    }
    for (const RawPoint& point : points)
    {
        const Vector3 normal = point.normalTowardA * toLow;
        // Impulses add up over all substeps and manifolds, including those whose points are not
        // kept.
        pair.impulseOnLow += normal * point.impulse;
        if (later || contiguous)
        {
            _points.push_back({aLow ? point.pointOnA : point.pointOnB, aLow ? point.pointOnB : point.pointOnA,
                               normal, point.separation});
            ++pair.pointCount;
        }
    }
}

// Records without looking for duplicates; AggregateOverlaps joins repeated pairs after sorting.
void ContactTracker::AddOverlap(ColliderSlot& a, ColliderSlot& b, bool asleep)
{
    OverlapPair pair;
    const bool aLow = a.serial < b.serial;
    pair.low = aLow ? &a : &b;
    pair.high = aLow ? &b : &a;
    pair.lowCollider = pair.low->collider;
    pair.highCollider = pair.high->collider;
    pair.lowSerial = pair.low->serial;
    pair.highSerial = pair.high->serial;
    pair.asleep = asleep;
    _rawOverlaps.push_back(pair);
}

void ContactTracker::EndStep()
{
    // Both calls must come before the merges, which need sorted lists, and the reports store
    // positions that a later sort would upset.
    FinishContacts();
    AggregateOverlaps();

    _contactReports.clear();
    _endedContacts.clear();
    Merge(
        _contacts, _previousContacts,
        [this](size_t now, size_t) {
            // A sleeping pair gets no stay report but remains in the list, so falling asleep does
            // not look like an end.
            if (!_contacts[now].asleep)
            {
                _contactReports.push_back({Moment::Stay, static_cast<uint32_t>(now)});
            }
        },
        [this](size_t now) {
            _contactReports.push_back({Moment::Begin, static_cast<uint32_t>(now)});
        },
        [this](size_t before) {
            // If either collider was forgotten since the last step, the pair vanishes without an
            // end report.
            if (_previousContacts[before].low != nullptr && _previousContacts[before].high != nullptr)
            {
                // The size before the push is the index the copy is about to get. End reports
                // point into this separate list, not into _contacts.
                _contactReports.push_back({Moment::End, static_cast<uint32_t>(_endedContacts.size())});
                _endedContacts.push_back(_previousContacts[before]);
            }
        });

    _overlapReports.clear();
    _endedOverlaps.clear();
    Merge(
        _overlaps, _previousOverlaps,
        [this](size_t now, size_t) {
            if (!_overlaps[now].asleep)
            {
                _overlapReports.push_back({Moment::Stay, static_cast<uint32_t>(now)});
            }
        },
        [this](size_t now) {
            _overlapReports.push_back({Moment::Begin, static_cast<uint32_t>(now)});
        },
        [this](size_t before) {
            if (_previousOverlaps[before].low != nullptr && _previousOverlaps[before].high != nullptr)
            {
                _overlapReports.push_back({Moment::End, static_cast<uint32_t>(_endedOverlaps.size())});
                _endedOverlaps.push_back(_previousOverlaps[before]);
            }
        });
}

void ContactTracker::FinishContacts()
{
    std::sort(_contacts.begin(), _contacts.end(), KeyLess<ContactPair>);
    for (const ContactPair& pair : _contacts)
    {
        // The deepest point first: it is the one most callbacks read.
        const auto first = _points.begin() + pair.firstPoint;
        // Sorting only inside the pair's own run keeps firstPoint and pointCount valid.
        // Separations 0.01 and -0.02 end up as -0.02, 0.01.
        std::sort(first, first + pair.pointCount,
                  [](const PointRecord& a, const PointRecord& b) { return a.separation < b.separation; });
    }
}

void ContactTracker::AggregateOverlaps()
{
    // The swap makes the last result the previous one, so this must run exactly once per step or
    // begins and ends would be lost or repeated.
    std::swap(_previousOverlaps, _overlaps);
    _overlaps.clear();
    std::sort(_rawOverlaps.begin(), _rawOverlaps.end(), KeyLess<OverlapPair>);
    for (const OverlapPair& raw : _rawOverlaps)
    {
        // Sorting has put equal pairs side by side, so a look at the last entry is enough. The
        // joined pair sleeps only if all its raw overlaps do.
        if (!_overlaps.empty() && _overlaps.back().low == raw.low && _overlaps.back().high == raw.high)
        {
            _overlaps.back().asleep = _overlaps.back().asleep && raw.asleep;
            continue;
        }
        _overlaps.push_back(raw);
    }
}

// Covers the ended lists as well as the current and previous ones, so both pending reports and the
// next step's comparison see the slot as gone.
void ContactTracker::Forget(const ColliderSlot& slot)
{
    ForgetIn(_contacts, slot);
    ForgetIn(_previousContacts, slot);
    ForgetIn(_endedContacts, slot);
    ForgetIn(_overlaps, slot);
    ForgetIn(_previousOverlaps, slot);
    ForgetIn(_endedOverlaps, slot);
}

void ContactTracker::Dispatch()
{
    // A callback may lead back here; the nested call returns and the outer loops deliver the
    // remaining reports.
    if (_dispatching)
    {
        return;
    }
    _dispatching = true;
    for (const Report& report : _overlapReports)
    {
        DispatchOverlap(report.moment,
                        report.moment == Moment::End ? _endedOverlaps[report.pair] : _overlaps[report.pair]);
    }
    for (const Report& report : _contactReports)
    {
        DispatchContact(report.moment,
                        report.moment == Moment::End ? _endedContacts[report.pair] : _contacts[report.pair]);
    }
    // Emptying the reports means that a second Dispatch without a new EndStep delivers nothing.
    _overlapReports.clear();
    _contactReports.clear();
    _dispatching = false;
}

// Takes self as a reference to the pointer inside the pair, so a Forget during one callback shows
// up before the next. The component count is read again on each pass because callbacks may change
// it, and an exception derived from std::exception is logged without stopping the other
// behaviours.
template <class Call>
void ContactTracker::Deliver(ColliderSlot* const& self, SceneObject& receiver, Call call)
{
    for (size_t i = 0; i < receiver.ComponentCount(); ++i)
    {
        // A callback may take the receiver's own collider out; then this side hears no more.
        if (self == nullptr)
        {
            return;
        }
        auto* behaviour = receiver.ComponentAt(i).AsBehaviour();
        if (behaviour == nullptr)
        {
            continue;
        }
        try
        {
            call(*behaviour);
        }
        catch (const std::exception& error)
        {
            LogError("physics", receiver.Name(), "a contact callback of %s threw: %s",
                     behaviour->TypeName().c_str(), error.what());
        }
    }
}

template <class Call>
void ContactTracker::DeliverToSide(ColliderSlot* const& self, Collider& selfCollider, Call call)
{
    SceneObject& own = selfCollider.GetObject();
    Deliver(self, own, call);
    // The first delivery may have taken the collider out; then its slot reads empty.
    Rigidbody* body = self != nullptr ? selfCollider.AttachedRigidbody() : nullptr;
    // A collider on a child object reports to its own object and then to the body's; the
    // comparison prevents a double delivery when both are the same object.
    if (body != nullptr && &body->GetObject() != &own)
    {
        Deliver(self, body->GetObject(), call);
    }
}

void ContactTracker::DispatchOverlap(Moment moment, OverlapPair& pair)
{
    const auto toSide = [&](ColliderSlot* const& self, Collider& selfCollider, Collider& otherCollider) {
        if (self == nullptr)
        {
            return;
        }
        const auto call = [&](Behaviour& behaviour) {
            switch (moment)
            {
            case Moment::Begin:
                behaviour.OnTriggerEnter(otherCollider);
                break;
            case Moment::Stay:
                behaviour.OnTriggerStay(otherCollider);
                break;
            case Moment::End:
                behaviour.OnTriggerExit(otherCollider);
                break;
            }
        };
        DeliverToSide(self, selfCollider, call);
    };
    // The low side hears first. If its callbacks take the high collider out, pair.high reads null
    // and the second call does nothing.
    toSide(pair.low, *pair.lowCollider, *pair.highCollider);
    toSide(pair.high, *pair.highCollider, *pair.lowCollider);
}

void ContactTracker::DispatchContact(Moment moment, ContactPair& pair)
{
    DeliverContact(moment, pair, true);
    DeliverContact(moment, pair, false);
}

void ContactTracker::DeliverContact(Moment moment, ContactPair& pair, bool toLow)
{
    // This must stay a reference: a copied pointer would not turn null when Forget blanks the pair
    // during delivery.
    ColliderSlot* const& self = toLow ? pair.low : pair.high;
    if (self == nullptr)
    {
        return;
    }
    Collider& selfCollider = toLow ? *pair.lowCollider : *pair.highCollider;
    Collider& otherCollider = toLow ? *pair.highCollider : *pair.lowCollider;

    // The buffer is shared by all deliveries and the record only views it, so its contacts last no
    // longer than this call.
    _scratch.clear();
    Vector3 relativeVelocity;
    Vector3 impulse(0.0f);
    if (moment == Moment::End)
    {
        // An ended pair has no points and no impulse to report, and its velocity comes from the
        // bodies as they are now.
        relativeVelocity = BodyVelocity(otherCollider) - BodyVelocity(selfCollider);
    }
    else
    {
        const float sign = toLow ? 1.0f : -1.0f;
        for (uint32_t i = 0; i < pair.pointCount; ++i)
        {
            const PointRecord& point = _points[pair.firstPoint + i];
            // Each side gets the point on the other's surface and a normal toward itself, hence
            // the flipped sign for the high side.
            _scratch.push_back({toLow ? point.onHigh : point.onLow, point.normalTowardLow * sign,
                                point.separation, &selfCollider, &otherCollider});
        }
        // Other minus self: if low falls at (0, -5, 0) onto a static high, low is told (0, 5, 0)
        // and high (0, -5, 0).
        relativeVelocity =
            toLow ? pair.highVelocity - pair.lowVelocity : pair.lowVelocity - pair.highVelocity;
        impulse = pair.impulseOnLow * sign;
    }
    const Collision record(selfCollider, otherCollider, otherCollider.AttachedRigidbody(), _scratch,
                           relativeVelocity, impulse);
    const auto call = [&](Behaviour& behaviour) {
        switch (moment)
        {
        case Moment::Begin:
            behaviour.OnContactBegin(record);
            break;
        case Moment::Stay:
            behaviour.OnContactStay(record);
            break;
        case Moment::End:
            behaviour.OnContactEnd(record);
            break;
        }
    };
    DeliverToSide(self, selfCollider, call);
}

} // namespace engine::detail
