// Components describe their state for the --dump-state file through this writer: a flat list of
// named fields per component.
#pragma once

#include "engine/math/math_types.h"

#include <string_view>

namespace engine {

class StateWriter
{
public:
    virtual ~StateWriter() = default;
    virtual void Field(std::string_view name, bool value) = 0;
    virtual void Field(std::string_view name, int value) = 0;
    virtual void Field(std::string_view name, float value) = 0;
    virtual void Field(std::string_view name, std::string_view value) = 0;
    virtual void Field(std::string_view name, const Vector3& value) = 0;
    void Field(std::string_view name, const char* value) { Field(name, std::string_view(value)); }
};

} // namespace engine
