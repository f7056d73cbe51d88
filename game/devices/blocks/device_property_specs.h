// Short makers of the typed properties a device's level class declares, so each class reads as its
// list of editor values with their defaults and ranges.
#pragma once

#include "game/levels/level_properties.h"

#include <string>

namespace Gribo::device_specs {

inline PropertySpec Float(std::string name, float fallback, double lowest, double highest, std::string doc)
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

} // namespace Gribo::device_specs
