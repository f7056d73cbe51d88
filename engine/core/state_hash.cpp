/*
 * Folds the simulated state into one number that depends on the order of the walk.
 * SimulationStateHash adds the game time, then AddObject descends from the roots of each loaded
 * scene. Velocities are obtained by letting each component describe itself to a VelocityReader, so
 * the field names a component reports decide whether it counts.
 */
#include "engine/core/state_hash.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/state_writer.h"
#include "engine/core/transform.h"

#include <bit>

namespace engine {
namespace {

/// FNV-1a over the bit patterns of the values; -0 counts as 0.
class Fingerprint
{
public:
    void Add(double value) { AddBits(std::bit_cast<uint64_t>(value == 0.0 ? 0.0 : value)); }
    void Add(float value) { AddBits(std::bit_cast<uint32_t>(value == 0.0f ? 0.0f : value)); }
    void Add(const Vector3& v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    uint64_t Value() const { return _hash; }

private:
    // Feeds the lowest byte first by shifting, so the byte order of the machine does not matter:
    // 0x01020304 goes in as 04, 03, 02, 01.
    template <class Bits> void AddBits(Bits bits)
    {
        for (size_t i = 0; i < sizeof(Bits); ++i)
        {
            _hash ^= static_cast<uint8_t>(bits >> (8 * i));
            _hash *= 0x100000001b3ull;
        }
    }
    uint64_t _hash = 0xcbf29ce484222325ull;
};

/// Keeps only a component's velocities: the mark of a simulated body.
class VelocityReader final : public StateWriter
{
public:
    void Field(std::string_view, bool) override {}
    void Field(std::string_view, int) override {}
    void Field(std::string_view, float) override {}
    void Field(std::string_view, std::string_view) override {}
    void Field(std::string_view name, const Vector3& value) override
    {
        // Only this name marks a body; a component that reports just "angularVelocity" is left out
        // by AddObject.
        if (name == "velocity")
        {
            velocity = value;
            isBody = true;
        }
        else if (name == "angularVelocity")
        {
            angularVelocity = value;
        }
    }
    bool isBody = false;
    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};
};

void AddObject(const SceneObject& object, Fingerprint& print)
{
    // Ends the descent too, so nothing below an inactive object is visited.
    if (!object.ActiveInHierarchy())
    {
        return;
    }
    for (size_t i = 0; i < object.ComponentCount(); ++i)
    {
        // A fresh reader for each component, so one component's velocity cannot pass for the next
        // one's.
        VelocityReader body;
        object.ComponentAt(i).DescribeState(body);
        if (!body.isBody)
        {
            continue;
        }
        const Transform& transform = object.GetTransform();
        const Quaternion rotation = transform.Rotation();
        print.Add(transform.Position());
        print.Add(rotation.x);
        print.Add(rotation.y);
        print.Add(rotation.z);
        print.Add(rotation.w);
        print.Add(body.velocity);
        print.Add(body.angularVelocity);
    }
    // Children are visited even when this object has no body of its own.
    for (const Transform* child : object.GetTransform().Children())
    {
        AddObject(child->GetObject(), print);
    }
}

} // namespace

uint64_t SimulationStateHash(const Engine& engine)
{
    Fingerprint print;
    print.Add(engine.GetTime().GameTime());
    for (const auto& scene : engine.Scenes())
    {
        if (!scene->IsLoaded())
        {
            continue;
        }
        for (const Transform* root : scene->RootTransforms())
        {
            AddObject(root->GetObject(), print);
        }
    }
    return print.Value();
}

} // namespace engine
