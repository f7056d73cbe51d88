// A process-wide serial number for GPU-backed resources (meshes, textures, glyph atlases).
// A copy of a resource is a new resource, so copying gives a new id; back ends key their caches
// by it. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class ResourceId
{
public:
    ResourceId() : _value(Next()) {}
    ResourceId(const ResourceId&) : ResourceId() {}
    ResourceId& operator=(const ResourceId&) { return *this; }

    uint64_t Value() const { return _value; }

private:
    static uint64_t Next()
    {
        static uint64_t next = 0;
        return ++next;
    }
    uint64_t _value;
};

} // namespace engine
