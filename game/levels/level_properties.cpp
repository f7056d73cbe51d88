/*
 * Reads typed values out of a checked level object and builds the declarations that say which
 * values a class has. Each getter finds the property through Value and unpacks it through As. Both
 * assert on misuse and, where assertions are compiled out, return a default value instead. The
 * makers below share Declared for the common fields and add only what their type needs, such as a
 * range, enum values or a target class.
 */
#include "game/levels/level_properties.h"

#include <cassert>

namespace Gribo {
namespace {

// The fallback is static, one per type, because the result is a reference that must outlive the
// call: 0 for int, empty text for a string.
template <class T> const T& As(const PropertyValue& value)
{
    static const T kFallback{};
    const T* typed = std::get_if<T>(&value);
    assert(typed != nullptr && "property read with another type than its class declares");
    return typed != nullptr ? *typed : kFallback;
}

} // namespace

const PropertyValue& LevelObject::Value(std::string_view name) const
{
    // Holds the variant's first alternative, a false bool. With assertions off, Int on an unknown
    // name therefore finds the wrong type in As and gets 0.
    static const PropertyValue kMissing{};
    const auto it = m_properties.find(name);
    assert(it != m_properties.end() && "property not declared by the object's class");
    return it != m_properties.end() ? it->second : kMissing;
}

bool LevelObject::Bool(std::string_view name) const
{
    return As<bool>(Value(name));
}

int LevelObject::Int(std::string_view name) const
{
    return As<int>(Value(name));
}

float LevelObject::Float(std::string_view name) const
{
    return As<float>(Value(name));
}

// The reference points into the object's property map, so it must not be kept longer than the
// object.
const std::string& LevelObject::String(std::string_view name) const
{
    return As<std::string>(Value(name));
}

engine::Color LevelObject::Color(std::string_view name) const
{
    return As<engine::Color>(Value(name));
}

int LevelObject::Object(std::string_view name) const
{
    return As<ObjectRef>(Value(name)).m_id;
}

namespace {

// Leaves the range unbounded, the enum and class lists empty and m_required false, as PropertyDecl
// initialises them.
PropertyDecl Declared(std::string name, PropertyType type, PropertyValue fallback, std::string doc)
{
    PropertyDecl decl;
    decl.m_name = std::move(name);
    decl.m_type = type;
    decl.m_default = std::move(fallback);
    decl.m_doc = std::move(doc);
    return decl;
}

} // namespace

// Both limits belong to the allowed range. The default is not compared with them here, so the
// caller must pick one that fits.
PropertyDecl IntProperty(std::string name, int fallback, double lowest, double highest, std::string doc)
{
    PropertyDecl decl = Declared(std::move(name), PropertyType::Int, fallback, std::move(doc));
    decl.m_min = lowest;
    decl.m_max = highest;
    return decl;
}

PropertyDecl FloatProperty(std::string name, float fallback, double lowest, double highest, std::string doc)
{
    PropertyDecl decl = Declared(std::move(name), PropertyType::Float, fallback, std::move(doc));
    decl.m_min = lowest;
    decl.m_max = highest;
    return decl;
}

PropertyDecl BoolProperty(std::string name, bool fallback, std::string doc)
{
    return Declared(std::move(name), PropertyType::Bool, fallback, std::move(doc));
}

PropertyDecl TextProperty(std::string name, std::string doc)
{
    return Declared(std::move(name), PropertyType::String, std::string(), std::move(doc));
}

// The fallback is stored as text, like any enum value, and is not looked up in the list here.
PropertyDecl EnumProperty(std::string name, std::vector<std::string> values, std::string fallback,
                          std::string doc, std::string enumName)
{
    PropertyDecl decl = Declared(std::move(name), PropertyType::Enum, std::move(fallback), std::move(doc));
    decl.m_enumValues = std::move(values);
    decl.m_enumName = std::move(enumName);
    return decl;
}

// The default reference is 0, so a required one left unset in the editor is caught later by
// CheckReferences.
PropertyDecl ObjectProperty(std::string name, std::string objectClass, bool required, std::string doc)
{
    PropertyDecl decl = Declared(std::move(name), PropertyType::Object, ObjectRef{}, std::move(doc));
    decl.m_objectClass = std::move(objectClass);
    decl.m_required = required;
    return decl;
}

} // namespace Gribo
