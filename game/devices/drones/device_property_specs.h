// Small makers of the typed properties a device's level class declares.
#pragma once

#include "game/levels/level_properties.h"

#include <string>
#include <vector>

namespace Gribo::devices {

// The strings are taken by value and moved into the spec, which saves a copy. The fallback is not
// checked against the range here, so the caller must keep it between lowest and highest.
inline PropertySpec FloatSpec(std::string name, float fallback, double lowest, double highest,
                              std::string doc)
{
    PropertySpec spec;
    spec.m_name = std::move(name);
    spec.m_type = PropertyType::Float;
    spec.m_default = fallback;
    spec.m_min = lowest;
    spec.m_max = highest;
    spec.m_doc = std::move(doc);
    return spec;
}

// The fallback stays an int so that the default agrees with m_type, while the limits are doubles
// as for floats.
inline PropertySpec IntSpec(std::string name, int fallback, double lowest, double highest, std::string doc)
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

// No fallback object can be given: the default is an empty reference, and required is only
// recorded in the spec.
inline PropertySpec ObjectSpec(std::string name, std::string targetClass, bool required, std::string doc)
{
    PropertySpec spec;
    spec.m_name = std::move(name);
    spec.m_type = PropertyType::Object;
    spec.m_default = ObjectRef{};
    spec.m_objectClass = std::move(targetClass);
    spec.m_required = required;
    spec.m_doc = std::move(doc);
    return spec;
}

// The default is one of the value names, not an index, and is not looked up in values here.
inline PropertySpec EnumSpec(std::string name, std::vector<std::string> values, std::string fallback,
                             std::string doc)
{
    PropertySpec spec;
    spec.m_name = std::move(name);
    spec.m_type = PropertyType::Enum;
    spec.m_enumValues = std::move(values);
    spec.m_default = std::move(fallback);
    spec.m_doc = std::move(doc);
    return spec;
}

} // namespace Gribo::devices
