/*
 * Turns the whole engine state into one JSON text. DumpStateJson walks the scenes and their root
 * transforms, and DumpObject recurses through the children, adding each object to a flat list per
 * scene. Components describe themselves through a StateWriter that writes straight into their JSON
 * item. A last pass over the finished tree replaces numbers JSON cannot hold.
 */
#include "engine/core/engine.h"
#include "engine/core/state_writer.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {
namespace {

nlohmann::json VectorJson(const Vector3& v)
{
    return nlohmann::json::array({v.x, v.y, v.z});
}

class JsonStateWriter final : public StateWriter
{
public:
    // Only a reference is kept, so the target must outlive the writer. Writing the same name twice
    // keeps the last value.
    explicit JsonStateWriter(nlohmann::json& target) : _target(target) {}
    void Field(std::string_view name, bool value) override { _target[std::string(name)] = value; }
    void Field(std::string_view name, int value) override { _target[std::string(name)] = value; }
    void Field(std::string_view name, float value) override { _target[std::string(name)] = value; }
    void Field(std::string_view name, std::string_view value) override
    {
        _target[std::string(name)] = std::string(value);
    }
    void Field(std::string_view name, const Vector3& value) override
    {
        _target[std::string(name)] = VectorJson(value);
    }

private:
    nlohmann::json& _target;
};

// Writes a parent before its children. The nesting is not kept in the output; only "path" tells
// where an object belongs. Inactive objects are written too.
void DumpObject(const SceneObject& object, nlohmann::json& objects)
{
    const Transform& transform = object.GetTransform();
    const Quaternion rotation = transform.Rotation();
    nlohmann::json entry = {
        {"path", object.Path()},
        {"activeSelf", object.ActiveSelf()},
        {"activeInHierarchy", object.ActiveInHierarchy()},
        {"tag", object.Tag()},
        {"layer", object.Layer()},
        {"position", VectorJson(transform.Position())},
        {"rotation", nlohmann::json::array({rotation.x, rotation.y, rotation.z, rotation.w})},
        {"eulerAngles", VectorJson(transform.EulerAngles())},
        {"scale", VectorJson(transform.LossyScale())},
    };
    nlohmann::json components = nlohmann::json::array();
    for (size_t i = 0; i < object.ComponentCount(); ++i)
    {
        const Component& component = object.ComponentAt(i);
        nlohmann::json item = {{"type", component.TypeName()}, {"enabled", component.IsEnabled()}};
        // The item already holds "type" and "enabled", so a component field with either name would
        // replace that entry.
        JsonStateWriter writer(item);
        component.DescribeState(writer);
        components.push_back(std::move(item));
    }
    entry["components"] = std::move(components);
    objects.push_back(std::move(entry));
    for (const Transform* child : transform.Children())
    {
        DumpObject(child->GetObject(), objects);
    }
}

// JSON cannot hold NaN or infinity; a broken value must still give a readable file.
void ReplaceNonFinite(nlohmann::json& value)
{
    if (value.is_number_float() && !std::isfinite(value.get<double>()))
    {
        value = nullptr;
        return;
    }
    if (!value.is_structured())
    {
        return;
    }
    // Goes down into arrays and objects alike, so a position of (NaN, 0, 1) becomes [null, 0, 1]
    // and keeps its good numbers.
    for (auto& child : value)
    {
        ReplaceNonFinite(child);
    }
}

} // namespace

std::string Engine::DumpStateJson() const
{
    nlohmann::json scenes = nlohmann::json::array();
    for (const auto& scene : _scenes)
    {
        nlohmann::json objects = nlohmann::json::array();
        for (const Transform* root : scene->RootTransforms())
        {
            DumpObject(root->GetObject(), objects);
        }
        // The active scene is found by address, so two scenes of the same name are still told
        // apart.
        scenes.push_back({{"name", scene->Name()},
                          {"loaded", scene->IsLoaded()},
                          {"active", scene.get() == _activeScene},
                          {"objects", std::move(objects)}});
    }
    nlohmann::json root = {
        {"frame", _time.FrameCount()},          {"gameTime", _time.GameTime()},
        {"unscaledTime", _time.UnscaledTime()}, {"timeScale", _time.TimeScale()},
        {"scenes", std::move(scenes)},
    };
    ReplaceNonFinite(root);
    return root.dump(2);
}

} // namespace engine
