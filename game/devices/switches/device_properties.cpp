#include "game/devices/switches/device_properties.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "game/levels/level_build.h"

#include <algorithm>

namespace Gribo::devices {

PropertySpec Int(std::string name, int fallback, double lowest, double highest, std::string doc)
{
    PropertySpec spec;
    spec.m_name = std::move(name);
    spec.m_type = PropertyType::Int;
    spec.m_default = fallback;
    spec.m_min = lowest;
    spec.m_max = highest;
    spec.m_doc = std::move(doc);
    return spec;
}

PropertySpec Float(std::string name, float fallback, double lowest, double highest, std::string doc)
{
    PropertySpec spec = Int(std::move(name), 0, lowest, highest, std::move(doc));
    spec.m_type = PropertyType::Float;
    spec.m_default = fallback;
    return spec;
}

PropertySpec Bool(std::string name, bool fallback, std::string doc)
{
    PropertySpec spec;
    spec.m_name = std::move(name);
    spec.m_type = PropertyType::Bool;
    spec.m_default = fallback;
    spec.m_doc = std::move(doc);
    return spec;
}

PropertySpec Enum(std::string name, std::vector<std::string> values, std::string fallback, std::string doc,
                  std::string enumName)
{
    PropertySpec spec;
    spec.m_name = std::move(name);
    spec.m_type = PropertyType::Enum;
    spec.m_enumValues = std::move(values);
    spec.m_default = std::move(fallback);
    spec.m_doc = std::move(doc);
    spec.m_enumName = std::move(enumName);
    return spec;
}

PropertySpec Object(std::string name, std::string objectClass, bool required, std::string doc)
{
    PropertySpec spec;
    spec.m_name = std::move(name);
    spec.m_type = PropertyType::Object;
    spec.m_default = ObjectRef{};
    spec.m_objectClass = std::move(objectClass);
    spec.m_required = required;
    spec.m_doc = std::move(doc);
    return spec;
}

engine::SceneObject& DeviceRoot(LevelBuild& build, const LevelObject& object, const std::string& name)
{
    engine::SceneObject& root = build.Scene().CreateObject(name);
    root.GetTransform().SetPosition(object.m_position);
    root.GetTransform().SetRotation(
        engine::AngleAxis(object.m_rotationDeg, engine::Vector3(0.0f, 1.0f, 0.0f)));
    build.SetBuilt(object.m_id, root);
    return root;
}

int EnumIndex(const std::vector<std::string>& values, const std::string& value)
{
    const auto it = std::find(values.begin(), values.end(), value);
    return it == values.end() ? 0 : static_cast<int>(it - values.begin());
}

} // namespace Gribo::devices
