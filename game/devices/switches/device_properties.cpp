/*
 * Gives the device classes short factories for their typed properties, plus two helpers for
 * building. The factories pass their arguments on to the level property functions, moving the
 * strings and lists they own. DeviceRoot makes the object a builder hangs its parts on, and
 * EnumIndex turns a property's string into a number that builders cast to an enum.
 */
#include "game/devices/switches/device_properties.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "game/levels/level_build.h"

#include <algorithm>

namespace Gribo::devices {

PropertyDecl Int(std::string name, int fallback, double lowest, double highest, std::string doc)
{
    return IntProperty(std::move(name), fallback, lowest, highest, std::move(doc));
}

PropertyDecl Float(std::string name, float fallback, double lowest, double highest, std::string doc)
{
    return FloatProperty(std::move(name), fallback, lowest, highest, std::move(doc));
}

PropertyDecl Bool(std::string name, bool fallback, std::string doc)
{
    return BoolProperty(std::move(name), fallback, std::move(doc));
}

PropertyDecl Enum(std::string name, std::vector<std::string> values, std::string fallback, std::string doc,
                  std::string enumName)
{
    return EnumProperty(std::move(name), std::move(values), std::move(fallback), std::move(doc),
                        std::move(enumName));
}

PropertyDecl Object(std::string name, std::string objectClass, bool required, std::string doc)
{
    return ObjectProperty(std::move(name), std::move(objectClass), required, std::move(doc));
}

engine::SceneObject& DeviceRoot(LevelBuild& build, const LevelObject& object, const std::string& name)
{
    engine::SceneObject& root = build.Scene().CreateObject(name);
    root.GetTransform().SetPosition(object.m_position);
    root.GetTransform().SetRotation(
        engine::AngleAxis(object.m_rotationDeg, engine::Vector3(0.0f, 1.0f, 0.0f)));
    // Recording the root under the level id is what lets link functions find it through Built.
    build.SetBuilt(object.m_id, root);
    return root;
}

int EnumIndex(const std::vector<std::string>& values, const std::string& value)
{
    const auto it = std::find(values.begin(), values.end(), value);
    // In the list "On", "Off", the value "Off" gives 1, so a list must keep the order of the enum
    // it is cast to.
    return it == values.end() ? 0 : static_cast<int>(it - values.begin());
}

} // namespace Gribo::devices
