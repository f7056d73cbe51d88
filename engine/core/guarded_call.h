// Internal to the core: runs one hook of a component so that a throwing hook aborts only itself,
// with a log line naming the object, the type and the hook; the frame goes on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

#include <exception>

namespace engine {

template <class Hook> void GuardedCall(Component& component, const char* hookName, Hook hook)
{
    try
    {
        hook();
    }
    catch (const std::exception& error)
    {
        LogError("core", component.GetObject().Name(), "%s of %s threw: %s", hookName,
                 component.TypeName().c_str(), error.what());
    }
}

} // namespace engine
