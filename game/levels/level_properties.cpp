#include "game/levels/level_properties.h"

#include <cassert>

namespace Gribo {
namespace {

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

} // namespace Gribo
