// A headless engine with the physics service, builders for boxes and balls, and a behaviour that
// records every contact and trigger report it receives. Shared by the physics and player tests.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

#include <memory>
#include <string>
#include <vector>

namespace physics_test {

using engine::Vector3;

/// Every report one object's behaviours received, in order.
class ReportLog : public engine::Behaviour
{
public:
    // Trigger reports fill in only moment and other, and the rest keeps these defaults. The two
    // strings are copies and outlive the other object; otherBody and otherTransform are borrowed
    // pointers, so follow them only while that object still exists.
    struct Entry
    {
        std::string moment;
        std::string other;
        size_t points = 0;
        Vector3 point{0.0f};
        Vector3 normal{0.0f};
        Vector3 relativeVelocity{0.0f};
        Vector3 impulse{0.0f};
        const engine::Rigidbody* otherBody = nullptr;
        const engine::Transform* otherTransform = nullptr;
    };

    // Contacts and triggers get different words ("stay" against "inside"), so Count and Moments
    // can tell the two kinds of report apart in one log.
    void OnContactBegin(const engine::Collision& c) override { Add("begin", c); }
    void OnContactStay(const engine::Collision& c) override { Add("stay", c); }
    void OnContactEnd(const engine::Collision& c) override { Add("end", c); }
    void OnTriggerEnter(engine::Collider& c) override { Add("enter", c); }
    void OnTriggerStay(engine::Collider& c) override { Add("inside", c); }
    void OnTriggerExit(engine::Collider& c) override { Add("exit", c); }

    int Count(const std::string& moment) const
    {
        int count = 0;
        for (const Entry& entry : entries)
        {
            count += entry.moment == moment ? 1 : 0;
        }
        return count;
    }
    // Null when no report has that moment. The pointer leads into entries, so a later report may
    // move the storage and leave it dangling; read it before stepping on.
    const Entry* First(const std::string& moment) const
    {
        for (const Entry& entry : entries)
        {
            if (entry.moment == moment)
            {
                return &entry;
            }
        }
        return nullptr;
    }
    std::string Moments() const
    {
        std::string text;
        for (const Entry& entry : entries)
        {
            // The space goes in front of every word but the first, so two reports give "begin
            // stay" and an empty log gives an empty string.
            text += (text.empty() ? "" : " ") + entry.moment;
        }
        return text;
    }

    std::vector<Entry> entries;

private:
    void Add(const char* moment, const engine::Collision& c)
    {
        Entry entry;
        entry.moment = moment;
        entry.other = c.GetObject().Name();
        entry.points = c.ContactCount();
        // A report may come without contact points, and then there is no index 0 to read; point
        // and normal stay zero.
        if (c.ContactCount() > 0)
        {
            entry.point = c.GetContact(0).m_point;
            entry.normal = c.GetContact(0).m_normal;
        }
        entry.relativeVelocity = c.RelativeVelocity();
        entry.impulse = c.Impulse();
        entry.otherBody = c.GetRigidbody();
        entry.otherTransform = &c.GetTransform();
        entries.push_back(entry);
    }
    void Add(const char* moment, engine::Collider& other)
    {
        Entry entry;
        entry.moment = moment;
        entry.other = other.GetObject().Name();
        entries.push_back(entry);
    }
};

class PhysicsScene
{
public:
    // Seconds of game time per frame: 50 steps make one second.
    static constexpr double kStep = 0.02;

    PhysicsScene()
        : physics(engine.AddService(std::make_unique<engine::PhysicsService>(), 30)),
          scene(engine.CreateScene("Physics test"))
    {
        // Runs after the initialisers, which have already added the service and created the scene,
        // so the first Frame finds both in place.
        engine.SetActiveScene(scene);
    }

    /// A static unit box scaled by the transform.
    engine::SceneObject& Box(const std::string& name, const Vector3& position, const Vector3& scale,
                             engine::Transform* parent = nullptr)
    {
        engine::SceneObject& object = scene.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        // The scale is local: under a scaled parent the box does not end up with the size given
        // here. No Rigidbody is added, which is what keeps it static.
        object.GetTransform().SetLocalScale(scale);
        object.AddComponent<engine::BoxCollider>();
        return object;
    }

    /// A dynamic sphere that may not sleep.
    engine::SceneObject& Ball(const std::string& name, const Vector3& position, float radius = 0.25f)
    {
        engine::SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::SphereCollider>().SetRadius(radius);
        engine::Rigidbody& body = object.AddComponent<engine::Rigidbody>();
        // A ball at rest goes on being simulated, so a test's result does not hang on the moment
        // at which sleep would set in.
        body.SetSleepingAllowed(false);
        return object;
    }

    static engine::Rigidbody& Body(engine::SceneObject& object)
    {
        // The object must carry a Rigidbody, as those from Ball do; the pointer is dereferenced
        // without a check, so a plain Box does not qualify.
        return *object.GetComponent<engine::Rigidbody>();
    }

    /// One fixed step per call.
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            engine.Frame(kStep);
        }
    }

    /// Steps until the predicate holds, at most limit steps; true when it held.
    template <class Predicate> bool StepUntil(Predicate predicate, int limit = 500)
    {
        // The predicate is asked before each step, so one that already holds costs no step at all.
        // The default limit covers 500 * 0.02 = 10 seconds.
        for (int i = 0; i < limit; ++i)
        {
            if (predicate())
            {
                return true;
            }
            Steps(1);
        }
        // Asks once more, because the last step of the loop may be the one that made it true.
        return predicate();
    }

    // Must stay declared before physics and scene: members are initialised in this order, and both
    // references are obtained from the engine.
    engine::Engine engine;
    engine::PhysicsService& physics;
    engine::Scene& scene;
};

// The squared distance, which spares the root. Tolerances must be squared too: a limit of 1e-8
// allows an error of 1e-4.
inline float Distance2(const Vector3& a, const Vector3& b)
{
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

} // namespace physics_test
