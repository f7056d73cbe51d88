// The typed values a level file gives its objects: the property kinds a prefab class declares,
// their values, and one checked Tiled object with its defaults filled in. A LevelObject only ever
// holds properties its class declares, with the declared type, so the typed getters cannot fail
// on a checked object; asking for an undeclared name is a programmer error.
#pragma once

#include "engine/math/math_types.h"

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Gribo {

enum class PropertyType
{
    Bool,
    Int,
    Float,
    String,
    Color,
    Object,
    Enum,
};

/// A reference to another object of the same level file by its Tiled id; 0 means none.
struct ObjectRef
{
    int m_id = 0;
    bool operator==(const ObjectRef&) const = default;
};

/// Enum values are stored as their string.
using PropertyValue = std::variant<bool, int, float, std::string, engine::Color, ObjectRef>;

struct PropertyDecl
{
    std::string m_name;
    PropertyType m_type = PropertyType::Int;
    PropertyValue m_default = 0;
    double m_min = -std::numeric_limits<double>::infinity(); ///< Int and Float
    double m_max = std::numeric_limits<double>::infinity();  ///< Int and Float
    std::vector<std::string> m_enumValues;                   ///< Enum: the allowed values
    std::string m_enumName; ///< Enum: the editor's type name, shared by equal enums ("" = class + property)
    std::string m_objectClass; ///< Object: class the target must have ("" = any)
    bool m_required = false;   ///< Object: must not be 0
    std::string m_doc;         ///< one line for the level format's documentation
};

/// One Tiled object of an object layer, checked against its class, defaults filled.
struct LevelObject
{
    int m_id = 0;
    std::string m_name;
    std::string m_class;
    engine::Vector3 m_position{0.0f}; ///< world; centre of the rectangle (a point: the point); y = floor top
    engine::Vector2 m_size{0.0f};     ///< world x and z extents (0 for points)
    float m_rotationDeg = 0.0f;       ///< about world y
    std::map<std::string, PropertyValue, std::less<>> m_properties; ///< every declared property

    bool Bool(std::string_view name) const;
    int Int(std::string_view name) const;
    float Float(std::string_view name) const;
    const std::string& String(std::string_view name) const; ///< String and Enum properties
    engine::Color Color(std::string_view name) const;
    int Object(std::string_view name) const; ///< the referenced object's id, 0 = none

private:
    const PropertyValue& Value(std::string_view name) const;
};

/// Makers of the typed properties a level class declares, so each class reads as its list of
/// editor values with their defaults and ranges.
PropertyDecl IntProperty(std::string name, int fallback, double lowest, double highest, std::string doc);
PropertyDecl FloatProperty(std::string name, float fallback, double lowest, double highest, std::string doc);
PropertyDecl BoolProperty(std::string name, bool fallback, std::string doc);
/// A string with an empty default.
PropertyDecl TextProperty(std::string name, std::string doc);
/// enumName: the editor's enum type when several properties share one ("" = class and property).
PropertyDecl EnumProperty(std::string name, std::vector<std::string> values, std::string fallback,
                          std::string doc, std::string enumName = {});
PropertyDecl ObjectProperty(std::string name, std::string objectClass, bool required, std::string doc);

} // namespace Gribo
